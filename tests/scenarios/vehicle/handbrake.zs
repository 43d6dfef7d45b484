# Handbrake and full steering at 60 km/h make the car drift.
load Track
frames 30
drive Car 0 0 16.6667
frames 6
drive Car stop
expect field Car VehicleController isDrifting false
key down Space
axis Horizontal 1
advance 0.75
expect field Car VehicleController isDrifting true
key up Space
axis Horizontal 0
advance 6
expect field Car VehicleController isDrifting false
