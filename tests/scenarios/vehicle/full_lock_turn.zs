# The default car at full lock and half throttle: its tyres push sideways by
# their load, not by how much mass they happen to move, and full lock never
# asks more of them than they hold, so the turn keeps its speed: above 45 km/h
# after 10 s and after 20 s, still circling near where it began.
load Track
frames 30
axis Vertical 0.5
axis Horizontal 1
advance 10
expect near Car VehicleController speed 100 55
advance 10
expect near Car VehicleController speed 100 55
expect position Car 0 0.72 0 300
