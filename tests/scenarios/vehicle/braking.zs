# Braking from 60 km/h: the car is at rest within 25 metres.
load Track
frames 30
drive Car 0 0 16.6667
frames 6
move Car 0 0.72 0
drive Car stop
axis Vertical -1
# it stops after about 2.9 seconds; let go of the pedal before it would reverse
advance 2.8
axis Vertical 0
advance 2
expect near Car VehicleController speed 0 0.5
# somewhere from 20 to 25 metres down the road, still on its line
expect position Car 0 0.72 22.5 2.5
