# On the phone's touch layout ("Game" = 1) two thumbs drive at once: the right
# one holds the gas pedal while the left one steers with the right-hand button.
pref set int Game 1
load Select_Level
frames 1
click Canvas/Modes/Missions
click Canvas/Levels/Panel/0
advance 5.1
frames 1
click Canvas/Objective/Go
expect visible Canvas/Controls/Touch true
advance 1
touch 0 1790 150
advance 2
expect field Canvas/Controls MobileControls throttleInput 1
expect near Cars/Car0 VehicleController speed 30 15
touch 1 330 130
frames 1
expect field Canvas/Controls MobileControls throttleInput 1
expect field Canvas/Controls MobileControls steerInput 1
advance 2
# still on the gas, and turned well round toward +x
expect near Cars/Car0 VehicleController speed 39 12
expect rotation Cars/Car0 0 73 0 20
expect position Cars/Car0 13 0.72 22 4
touch 1 up
frames 1
expect field Canvas/Controls MobileControls steerInput 0
expect field Canvas/Controls MobileControls throttleInput 1
touch 0 up
frames 1
expect field Canvas/Controls MobileControls throttleInput 0
