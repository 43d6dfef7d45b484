# The mission cars, all five at once: full brake from 100 km/h, at rest within
# 45 m of where the brake went on, on their line and with the body within 8
# degrees of level all the way (the nose dives most in the first half second)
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
drive Cars/Car0 0 0 27.7778
drive Cars/Car1 0 0 27.7778
drive Cars/Car2 0 0 27.7778
drive Cars/Car3 0 0 27.7778
drive Cars/Car4 0 0 27.7778
frames 6
drive Cars/Car0 stop
drive Cars/Car1 stop
drive Cars/Car2 stop
drive Cars/Car3 stop
drive Cars/Car4 stop
axis Vertical -1
advance 0.1
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.1
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.1
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.1
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.1
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.1
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.5
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.5
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.5
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.5
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
advance 0.5
expect rotation Cars/Car0 0 0 0 8
expect rotation Cars/Car1 0 0 0 8
expect rotation Cars/Car2 0 0 0 8
expect rotation Cars/Car3 0 0 0 8
expect rotation Cars/Car4 0 0 0 8
# all at rest by now: let go before the pedal would reverse them
axis Vertical 0
advance 1
expect near Cars/Car0 VehicleController speed 0 0.5
expect near Cars/Car1 VehicleController speed 0 0.5
expect near Cars/Car2 VehicleController speed 0 0.5
expect near Cars/Car3 VehicleController speed 0 0.5
expect near Cars/Car4 VehicleController speed 0 0.5
expect position Cars/Car0 -900 0.72 -774.72 22.5
expect position Cars/Car1 -400 0.72 -774.72 22.5
expect position Cars/Car2 100 0.72 -774.72 22.5
expect position Cars/Car3 600 0.72 -774.72 22.5
expect position Cars/Car4 1100 0.72 -774.72 22.5
