# The drift garage as a player reaches it from the game menu: the car
# selection with the free red car and its statistics, then the options.
load GameMenu
frames 1
click Canvas/DriftMode
frames 2
expect scene DriftGarage
click Canvas/Entrance/Play
frames 2
expect visible Canvas/CarSelect/Select true
screenshot drift_garage.png
click Canvas/CarSelect/Next
frames 1
expect visible Canvas/CarSelect/Buy true
screenshot drift_garage_next.png
