# Braking from 60 km/h: the car is at rest within 18 metres, on its line.
load Track
frames 30
drive Car 0 0 16.6667
frames 6
move Car 0 0.72 0
drive Car stop
axis Vertical -1
# it stops after about 1.8 seconds and stands on the brake
advance 2.2
axis Vertical 0
advance 2
expect near Car VehicleController speed 0 0.5
# somewhere from 12 to 18 metres down the road, still on its line
expect position Car 0 0.72 15 3
