# A car that cannot be controlled takes no input and stays put; one whose
# engine is off does too; the controllable car drives off.
load Track
frames 30
axis Vertical 1
axis Horizontal 0.5
advance 3
expect position Parked 20 0.72 0 0.01
expect near Parked VehicleController speed 0 0.01
call Car VehicleController KillEngine
move Car 0 0.72 -100
velocity Car 0 0 0
advance 1
expect near Car VehicleController speed 0 0.5
advance 2
expect position Car 0 0.72 -100 0.05
call Car VehicleController StartEngine
advance 2
# the engine takes the held inputs again: well under way (about 30 km/h)
expect near Car VehicleController speed 30 10
