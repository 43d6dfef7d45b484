# On the phone's touch layout ("Game" = 1) the car is driven with the on-screen
# pedal and steering buttons.
pref set int Game 1
load Select_Level
frames 1
click Canvas/Modes/Missions
click Canvas/Levels/Panel/0
advance 5.1
frames 1
click Canvas/Objective/Go
expect visible Canvas/Controls/Touch true
expect visible Canvas/Controls/Wheel false
advance 1
# a finger on the gas pedal (bottom right)
pointer 1790 150
key down Mouse0
advance 3
expect field Canvas/Controls MobileControls throttleInput 1
expect near Cars/Car0 VehicleController speed 45 25
key up Mouse0
frames 1
expect field Canvas/Controls MobileControls throttleInput 0
# the right-hand steering button turns the rolling car toward +x
pointer 330 130
key down Mouse0
advance 2
key up Mouse0
frames 1
expect field Canvas/Controls MobileControls steerInput 0
expect position Cars/Car0 12 0.72 31 8
