# The drift rule read from the body's state alone: `drive` sets the velocity
# every physics step (the car faces +z), so speed and isDrifting are exact.
load Track
frames 30

drive Car 0 0 2.9
frames 2
expect near Car VehicleController speed 10.44 0.001
expect field Car VehicleController isDrifting false

# Turns on only above 12 degrees and above 10 km/h.
drive Car 0.576451 0 2.688904
frames 2
expect near Car VehicleController speed 9.9 0.001
expect field Car VehicleController isDrifting false
drive Car 1.145579 0 5.436161
frames 2
expect field Car VehicleController isDrifting false
drive Car 0.588097 0 2.743225
frames 2
expect near Car VehicleController speed 10.1 0.001
expect field Car VehicleController isDrifting true

# Stays on down to 6 degrees and 5 km/h.
drive Car 0.590356 0 5.524100
frames 2
expect field Car VehicleController isDrifting true
drive Car 0.484529 0 1.331231
frames 2
expect near Car VehicleController speed 5.1 0.001
expect field Car VehicleController isDrifting true
drive Car 0.465527 0 1.279026
frames 2
expect field Car VehicleController isDrifting false

# And off below 6 degrees.
drive Car 0.687350 0 2.977242
frames 2
expect field Car VehicleController isDrifting true
drive Car 0.314088 0 3.039370
frames 2
expect field Car VehicleController isDrifting false

# Reversing straight is no drift; reversing at 13 degrees is.
drive Car 0 0 -5
frames 2
expect near Car VehicleController speed 18 0.001
expect field Car VehicleController isDrifting false
drive Car 1.124755 0 -4.871850
frames 2
expect field Car VehicleController isDrifting true

# A held drive keeps the car's rotation; spin turns it, and its stop returns the turn to 0.
spin Car 0 1.5 0
frames 2
expect near Car Rigidbody angularVelocity [0, 1.5, 0] 0.0001
spin Car stop
frames 2
expect near Car Rigidbody angularVelocity [0, 0, 0] 0.0001
expect near Car Rigidbody velocity [1.124755, 0, -4.871850] 0.0001
drive Car stop

# Turning, the slip is read where the rear wheels are (1.545 m behind the
# middle): a car turning at 1 rad/s whose middle slides out at 27 degrees
# but whose rear axle rolls straight reads no drift...
rotate Car 0 0 0
drive Car 1.545 0 3
spin Car 0 1 0
frames 2
expect field Car VehicleController isDrifting false
# ...and one whose middle rolls straight while its tail swings out does.
rotate Car 0 0 0
drive Car 0 0 3
frames 2
expect field Car VehicleController isDrifting true
spin Car stop
drive Car stop
