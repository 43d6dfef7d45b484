# The shipped drift race played by touch alone: the right thumb on the gas, the
# left on the steering button and the handbrake pulled with a third finger, the
# clock counting down, and the results panel at the finish with the restart
# still at hand.
pref set int SelectedPlayerCarIndex 0
load DriftRace
frames 1
expect visible HUD/Controls/Touch true
expect visible HUD/Controls/Wheel false
expect visible HUD/Controls/Stick false
expect text HUD/Clock "60"
expect visible HUD/Results/Panel false
touch 0 1780 150
advance 3
expect field HUD/Controls MobileControls throttleInput 1
expect near Drifter VehicleController speed 40 15
expect text HUD/Clock "57"
touch 1 330 150
touch 2 1780 360
frames 2
expect field HUD/Controls MobileControls steerInput 1
expect field HUD/Controls MobileControls handbrakeInput true
touch 2 up
touch 1 up
touch 0 up
frames 2
expect field HUD/Controls MobileControls throttleInput 0
expect field HUD/Controls MobileControls steerInput 0
expect field HUD/Controls MobileControls handbrakeInput false
# the brake pedal is the left one of the pair
touch 0 1570 120
frames 2
expect field HUD/Controls MobileControls throttleInput -1
touch 0 up
advance 57.5
expect field GameManager GameplayManager raceStarted false
expect text HUD/Clock "0"
expect visible HUD/Results/Panel true
expect text HUD/Results/Panel/Best2 "2.  -"
click HUD/Restart
frames 2
expect scene DriftRace
expect visible HUD/Results/Panel false
expect text HUD/Clock "60"
