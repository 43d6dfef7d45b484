# With a top speed of 40 km/h the car gets close to it and never past it.
load Track
set Car VehicleController maxspeed 40
frames 30
axis Vertical 1
advance 3
expect near Car VehicleController speed 35 5
advance 1
expect near Car VehicleController speed 35 5
advance 1
expect near Car VehicleController speed 35 5
advance 5
expect near Car VehicleController speed 35 5
