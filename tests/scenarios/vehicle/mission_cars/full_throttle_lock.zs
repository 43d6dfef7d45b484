# The mission cars, all five at once: road cars stay forgiving. Full throttle
# at full lock from a standstill only turns them; their tails stay in line
# (no drift at any one-second look in 8 s): a slide takes the handbrake.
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
axis Vertical 1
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
expect near Cars/Car0 VehicleController speed 100 90
expect near Cars/Car1 VehicleController speed 100 90
expect near Cars/Car2 VehicleController speed 100 90
expect near Cars/Car3 VehicleController speed 100 90
expect near Cars/Car4 VehicleController speed 100 90
