# The drift garage as a player reaches it from the game menu: the car
# selection with the free red car and its statistics, the next car, then the
# modification panel.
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
# Back on the free car: the modification panel, its paints (the yellow one
# bought), then its upgrades with one level bought.
click Canvas/CarSelect/Previous
click Canvas/CarSelect/Mods/Tabs/Paint
click Canvas/CarSelect/Mods/Paint/Paint2
frames 1
expect pref int Currency 9500
screenshot drift_garage_paint.png
click Canvas/CarSelect/Mods/Tabs/Upgrades
click Canvas/CarSelect/Mods/Upgrades/Speed/Upgrade
frames 1
expect text Canvas/CarSelect/Mods/Upgrades/Speed/Level "1/5"
screenshot drift_garage_upgrades.png
