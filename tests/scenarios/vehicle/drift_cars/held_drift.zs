# Every drift car, entered at 60 and at 80 km/h with a short pull of the
# handbrake at full lock, holds the slide for 3 s on full throttle and one
# steady counter-steer: drifting at every half-second look, and fast enough
# to score (the race scores from 35 km/h)
# Drifter at 60 km/h
pref set int SelectedPlayerCarIndex 0
load Proving
frames 60
drive Drifter 0 0 16.6667
frames 6
drive Drifter stop
axis Vertical 1
axis Horizontal 1
key down Space
advance 0.4
key up Space
axis Horizontal -0.2
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
expect near Drifter VehicleController speed 75 39
axis Vertical 0
axis Horizontal 0
# Drifter at 80 km/h
pref set int SelectedPlayerCarIndex 0
load Proving
frames 60
drive Drifter 0 0 22.2222
frames 6
drive Drifter stop
axis Vertical 1
axis Horizontal 1
key down Space
advance 0.4
key up Space
axis Horizontal -0.2
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
advance 0.5
expect field Drifter VehicleController isDrifting true
expect near Drifter VehicleController speed 75 39
axis Vertical 0
axis Horizontal 0
# Rally at 60 km/h
pref set int SelectedPlayerCarIndex 1
load Proving
frames 60
drive Rally 0 0 16.6667
frames 6
drive Rally stop
axis Vertical 1
axis Horizontal 1
key down Space
advance 0.4
key up Space
axis Horizontal -0.2
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
expect near Rally VehicleController speed 75 39
axis Vertical 0
axis Horizontal 0
# Rally at 80 km/h
pref set int SelectedPlayerCarIndex 1
load Proving
frames 60
drive Rally 0 0 22.2222
frames 6
drive Rally stop
axis Vertical 1
axis Horizontal 1
key down Space
advance 0.4
key up Space
axis Horizontal -0.2
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
advance 0.5
expect field Rally VehicleController isDrifting true
expect near Rally VehicleController speed 75 39
axis Vertical 0
axis Horizontal 0
# Muscle at 60 km/h
pref set int SelectedPlayerCarIndex 2
load Proving
frames 60
drive Muscle 0 0 16.6667
frames 6
drive Muscle stop
axis Vertical 1
axis Horizontal 1
key down Space
advance 0.4
key up Space
axis Horizontal -0.2
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
expect near Muscle VehicleController speed 75 39
axis Vertical 0
axis Horizontal 0
# Muscle at 80 km/h
pref set int SelectedPlayerCarIndex 2
load Proving
frames 60
drive Muscle 0 0 22.2222
frames 6
drive Muscle stop
axis Vertical 1
axis Horizontal 1
key down Space
advance 0.4
key up Space
axis Horizontal -0.2
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
advance 0.5
expect field Muscle VehicleController isDrifting true
expect near Muscle VehicleController speed 75 39
axis Vertical 0
axis Horizontal 0
