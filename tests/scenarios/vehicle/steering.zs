# At 30 km/h, steering right turns the car to the right (toward +x).
load Track
frames 30
drive Car 0 0 8.3333
frames 6
drive Car stop
axis Vertical 0.3
axis Horizontal 1
advance 1.5
# gone right of its straight line (x = 0) by several metres, and turned
expect position Car 6 0.72 8 3.5
