# The menu package's modification panel works on the car the garage shows,
# paid with the drift currency, and the race's car carries the upgrade.
load DriftGarage
frames 1
click Canvas/Entrance/Play
expect field Drifter VehicleController maxspeed 200
call Canvas/CarSelect/Mods ModificationHandler UpgradeSpeed
expect pref int Currency 9000
expect field Drifter VehicleController maxspeed 210
expect field Rally VehicleController maxspeed 170
expect field Canvas/CarSelect/Mods ModificationHandler currentCarType 0
click Canvas/CarSelect/Next
expect field Canvas/CarSelect/Mods ModificationHandler currentCarType 1
click Canvas/CarSelect/Previous
click Canvas/CarSelect/Select
call Menu MainMenuManager OpenScene 2
advance 2
expect scene DriftRace
expect field Drifter VehicleController maxspeed 210
