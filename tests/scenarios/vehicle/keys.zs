# The keys a player drives with work in a script as in the window: W (or the
# up arrow) is the gas, D (or the right arrow) steers right, and letting go
# gives the axes back to 0.
load Track
frames 30
expect near Car VehicleController speed 0 0.1
key down W
advance 3
expect near Car VehicleController speed 47 5
expect position Car 0 0.72 20 5
key down RightArrow
advance 1.5
# gone right of the straight line and turned about 40 degrees
expect position Car 8.2 0.72 41.6 2
key up RightArrow
key up W
advance 1
# coasting (held on, the gas would have reached 80)
expect near Car VehicleController speed 65.5 3
# both ways at once cancel out: still coasting
key down UpArrow
key down S
advance 1
expect near Car VehicleController speed 62 3
key up UpArrow
key up S
