# Full throttle from rest on the flat track: the default car (1000 kg) is past
# 50 km/h within 5 seconds.
load Track
advance 1
expect near Car VehicleController speed 0 0.05
axis Vertical 1
advance 5
# more than 50 km/h (50 to 110)
expect near Car VehicleController speed 80 30
