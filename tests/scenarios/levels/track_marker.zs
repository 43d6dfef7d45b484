# A track whose start marker ("sp") comes up late: the car is put on it by
# the last of three tries within the first second.
pref set int selectedPlayer 1
load Track_Marker
frames 1
expect active Cars/Car1 true
expect active Cams/Cam1 true
expect active Cars/Car0 false
expect active Cams/Cam0 false
expect field Handler EnablePlayerOfTrack CurrentPlyaer "Cars/Car1"
# The try at 0.5 s finds no marker.
advance 0.55
expect field Handler EnablePlayerOfTrack pos_current null
expect position Cars/Car1 0 0 -100
activate Marker
# The try at 0.7 s finds it and only remembers it.
advance 0.2
expect field Handler EnablePlayerOfTrack pos_current "Marker"
expect position Cars/Car1 0 0 -100
# The try at 0.9 s puts the car on it.
advance 0.2
expect position Cars/Car1 3 0 33
advance 1
expect position Cars/Car1 3 0 33

# With the marker up from the start the car is put back on it at every try,
# even after it has moved.
load Track_Marker
activate Marker
frames 1
expect position Cars/Car1 0 0 -100
advance 0.55
expect position Cars/Car1 3 0 33
move Cars/Car1 9 0 9
advance 0.2
expect position Cars/Car1 3 0 33
expect no-log "(EnablePlayerOfTrack)"

# The gate button works only while the gate's switch is on, even when the
# switch sits under a switched-off parent.
activate OpenGate
click OpenGate
expect active Gate true
load Track_Marker
deactivate Switches/GateSwitch
click OpenGate
expect active Gate false
