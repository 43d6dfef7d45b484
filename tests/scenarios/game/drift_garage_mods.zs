# The shipped drift garage's modification panel, pressed as a player would:
# the tabs open one group at a time, a paint and gold rims are bought for the
# free car, the off-road wheels are refused, a speed level is bought, and the
# race's car carries all of it.
load DriftGarage
frames 1
click Canvas/Entrance/Play
frames 1
expect visible Canvas/CarSelect/Mods true
expect visible Canvas/CarSelect/Mods/Paint false
click Canvas/CarSelect/Mods/Tabs/Paint
expect visible Canvas/CarSelect/Mods/Paint true
click Canvas/CarSelect/Mods/Paint/Paint1
expect pref int Currency 9500
expect pref int Drifter_Paint1Owned 1
expect material DrifterPaint 0.1 0.35 0.85 1
click Canvas/CarSelect/Mods/Tabs/Wheels
expect visible Canvas/CarSelect/Mods/Paint false
expect visible Canvas/CarSelect/Mods/Wheels true
click Canvas/CarSelect/Mods/Wheels/Wheels1
expect pref int Currency 8500
expect pref int Drifter_WheelStyle 1
expect visible Drifter/Wheels/FL/GoldRims true
expect visible Drifter/Wheels/RR/Stock false
click Canvas/CarSelect/Mods/Wheels/Wheels2
expect log "wheels 2 do not fit this car"
expect pref int Currency 8500
expect pref int Drifter_WheelStyle 1
click Canvas/CarSelect/Mods/Tabs/Upgrades
expect text Canvas/CarSelect/Mods/Upgrades/Speed/Level "0/5"
click Canvas/CarSelect/Mods/Upgrades/Speed/Upgrade
expect pref int Currency 7500
expect text Canvas/CarSelect/Mods/Upgrades/Speed/Level "1/5"
expect text Canvas/CarSelect/Mods/Upgrades/Brake/Level "0/5"
expect field Drifter VehicleController maxspeed 210
# the next car is not owned: no panel; back on the free one it opens closed
click Canvas/CarSelect/Next
expect visible Canvas/CarSelect/Mods false
click Canvas/CarSelect/Previous
expect visible Canvas/CarSelect/Mods true
expect visible Canvas/CarSelect/Mods/Upgrades false
click Canvas/CarSelect/Select
click Canvas/ModeSelect/Single
click Canvas/SceneSelect/Race
advance 2
expect scene DriftRace
expect field Drifter VehicleController maxspeed 210
expect material DrifterPaint 0.1 0.35 0.85 1
expect visible Drifter/Wheels/FL/GoldRims true
