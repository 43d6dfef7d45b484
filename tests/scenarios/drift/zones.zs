# A no-drift zone raises the least scoring speed to its own while the car is in
# it and shows the speed-limit panel; leaving restores 35 and hides the panel.
load DriftRace
frames 1
set Drifter VehicleController enabled false
expect active HUD/SpeedLimit/Content false
move Drifter 0 0.8 100
frames 2
expect field Drifter PlayerManager speedLimit 70
expect field Track/NoDriftZone NoDriftZone inZone true
expect active HUD/SpeedLimit/Content true
expect text HUD/SpeedLimit/Content/Target "70"
# Half the target speed: the bar half full.
set Drifter VehicleController speed 35
frames 2
expect field HUD/SpeedLimit/Content/Bar Slider value 0.5
expect text HUD/SpeedLimit/Content/Speed "35"
# At 60 a drift scores nothing inside the zone...
set Drifter VehicleController speed 60
set Drifter VehicleController isDrifting true
frames 5
expect field Drifter PlayerManager currentDriftPoints 0
# ...and at the target speed it does.
set Drifter VehicleController speed 70
frames 1
expect field Drifter PlayerManager currentDriftPoints 10
frames 1
expect field HUD/SpeedLimit/Content/Bar Slider value 1
move Drifter 0 0.8 0
frames 2
expect field Drifter PlayerManager speedLimit 35
expect field Track/NoDriftZone NoDriftZone inZone false
expect active HUD/SpeedLimit/Content false

# The handlers are operations too: a scene or a script can call them by name.
set Drifter PlayerManager speedLimit 70
call Drifter PlayerManager NoDriftZone_OnRedZoneExited Drifter
expect field Drifter PlayerManager speedLimit 35
call HUD/SpeedLimit SpeedLimitDisplayer ShowSlider 0.5
expect active HUD/SpeedLimit/Content true
call HUD/SpeedLimit SpeedLimitDisplayer NoDriftZone_OnRedZoneExited Drifter
expect active HUD/SpeedLimit/Content false
