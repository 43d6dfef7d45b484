# The speed-limit gauge is the car's speed over the zone's target speed, within
# 0 to 1: a zone with a negative target is never met (an empty, red gauge); only
# a target of exactly 0 is met by any speed (a full, green gauge).
load DriftRace
frames 1
set Drifter VehicleController enabled false
set Track/NoDriftZone NoDriftZone speedLimit -10
move Drifter 0 0.8 100
frames 2
expect text HUD/SpeedLimit/Content/Target "-10"
set Drifter VehicleController speed 50
frames 2
expect field HUD/SpeedLimit/Content/Bar Slider value 0
move Drifter 0 0.8 0
frames 2
set Track/NoDriftZone NoDriftZone speedLimit 0
move Drifter 0 0.8 100
frames 2
expect field HUD/SpeedLimit/Content/Bar Slider value 1
