# Every drift car, as the drift race spawns it, on a flat floor: from
# 120 km/h, off the gas at full lock, it turns and keeps more than 50 km/h
# after 3 s (a car that spins scrubs its speed off)
# Drifter
pref set int SelectedPlayerCarIndex 0
load Proving
frames 60
drive Drifter 0 0 33.3333
frames 6
drive Drifter stop
axis Horizontal 1
advance 3
expect near Drifter VehicleController speed 86 35
axis Horizontal 0
# Rally
pref set int SelectedPlayerCarIndex 1
load Proving
frames 60
drive Rally 0 0 33.3333
frames 6
drive Rally stop
axis Horizontal 1
advance 3
expect near Rally VehicleController speed 86 35
axis Horizontal 0
# Muscle
pref set int SelectedPlayerCarIndex 2
load Proving
frames 60
drive Muscle 0 0 33.3333
frames 6
drive Muscle stop
axis Horizontal 1
advance 3
expect near Muscle VehicleController speed 86 35
axis Horizontal 0
