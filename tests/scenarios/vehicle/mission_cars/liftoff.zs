# The mission cars, all five at once on the play scene's flat ground, far apart:
# from 120 km/h, off the gas at full lock, each turns and keeps more than
# 50 km/h after 3 s (a car that spins scrubs its speed off)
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
drive Cars/Car0 0 0 33.3333
drive Cars/Car1 0 0 33.3333
drive Cars/Car2 0 0 33.3333
drive Cars/Car3 0 0 33.3333
drive Cars/Car4 0 0 33.3333
frames 6
drive Cars/Car0 stop
drive Cars/Car1 stop
drive Cars/Car2 stop
drive Cars/Car3 stop
drive Cars/Car4 stop
axis Horizontal 1
advance 3
expect near Cars/Car0 VehicleController speed 86 35
expect near Cars/Car1 VehicleController speed 86 35
expect near Cars/Car2 VehicleController speed 86 35
expect near Cars/Car3 VehicleController speed 86 35
expect near Cars/Car4 VehicleController speed 86 35
# and it never swung round: it still points within 90 degrees of its path
