# The mission cars, all five at once: a circle at full lock and throttle 0.2,
# then one at half lock and throttle 0.3, 20 s each; their rear wheels roll
# without sliding sideways, so no car ever reads as drifting (sampled every
# second), however tight the circle
# throttle 0.2, steering 1
load Play_Game
frames 1
# the mission's briefing holds the clock until its Go; put it away unplayed
deactivate Canvas/Objective
activate Cars/Car0
move Cars/Car0 -900 0.6 -800
activate Cars/Car1
move Cars/Car1 -400 0.6 -800
activate Cars/Car2
move Cars/Car2 100 0.6 -800
activate Cars/Car3
move Cars/Car3 600 0.6 -800
activate Cars/Car4
move Cars/Car4 1100 0.6 -800
frames 60
axis Vertical 0.2
axis Horizontal 1
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
expect near Cars/Car0 VehicleController speed 100 90
expect near Cars/Car1 VehicleController speed 100 90
expect near Cars/Car2 VehicleController speed 100 90
expect near Cars/Car3 VehicleController speed 100 90
expect near Cars/Car4 VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
# throttle 0.3, steering 0.5
load Play_Game
frames 1
# the mission's briefing holds the clock until its Go; put it away unplayed
deactivate Canvas/Objective
activate Cars/Car0
move Cars/Car0 -900 0.6 -800
activate Cars/Car1
move Cars/Car1 -400 0.6 -800
activate Cars/Car2
move Cars/Car2 100 0.6 -800
activate Cars/Car3
move Cars/Car3 600 0.6 -800
activate Cars/Car4
move Cars/Car4 1100 0.6 -800
frames 60
axis Vertical 0.3
axis Horizontal 0.5
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
advance 1
expect field Cars/Car0 VehicleController isDrifting false
expect field Cars/Car1 VehicleController isDrifting false
expect field Cars/Car2 VehicleController isDrifting false
expect field Cars/Car3 VehicleController isDrifting false
expect field Cars/Car4 VehicleController isDrifting false
expect near Cars/Car0 VehicleController speed 100 90
expect near Cars/Car1 VehicleController speed 100 90
expect near Cars/Car2 VehicleController speed 100 90
expect near Cars/Car3 VehicleController speed 100 90
expect near Cars/Car4 VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
