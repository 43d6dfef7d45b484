# Every drift car: full brake from 100 km/h, at rest within 45 m of where the
# brake went on, on its line and with the body within 8 degrees of level all
# the way (the nose dives most in the first half second)
# Drifter
pref set int SelectedPlayerCarIndex 0
load Proving
frames 60
drive Drifter 0 0 27.7778
frames 6
drive Drifter stop
axis Vertical -1
advance 0.1
expect rotation Drifter 0 0 0 8
advance 0.1
expect rotation Drifter 0 0 0 8
advance 0.1
expect rotation Drifter 0 0 0 8
advance 0.1
expect rotation Drifter 0 0 0 8
advance 0.1
expect rotation Drifter 0 0 0 8
advance 0.1
expect rotation Drifter 0 0 0 8
advance 0.5
expect rotation Drifter 0 0 0 8
advance 0.5
expect rotation Drifter 0 0 0 8
advance 0.5
expect rotation Drifter 0 0 0 8
advance 0.5
expect rotation Drifter 0 0 0 8
advance 0.5
expect rotation Drifter 0 0 0 8
axis Vertical 0
advance 1
expect near Drifter VehicleController speed 0 0.5
expect position Drifter 0 0.92 25.28 22.5
# Rally
pref set int SelectedPlayerCarIndex 1
load Proving
frames 60
drive Rally 0 0 27.7778
frames 6
drive Rally stop
axis Vertical -1
advance 0.1
expect rotation Rally 0 0 0 8
advance 0.1
expect rotation Rally 0 0 0 8
advance 0.1
expect rotation Rally 0 0 0 8
advance 0.1
expect rotation Rally 0 0 0 8
advance 0.1
expect rotation Rally 0 0 0 8
advance 0.1
expect rotation Rally 0 0 0 8
advance 0.5
expect rotation Rally 0 0 0 8
advance 0.5
expect rotation Rally 0 0 0 8
advance 0.5
expect rotation Rally 0 0 0 8
advance 0.5
expect rotation Rally 0 0 0 8
advance 0.5
expect rotation Rally 0 0 0 8
axis Vertical 0
advance 1
expect near Rally VehicleController speed 0 0.5
expect position Rally 0 0.92 25.28 22.5
# Muscle
pref set int SelectedPlayerCarIndex 2
load Proving
frames 60
drive Muscle 0 0 27.7778
frames 6
drive Muscle stop
axis Vertical -1
advance 0.1
expect rotation Muscle 0 0 0 8
advance 0.1
expect rotation Muscle 0 0 0 8
advance 0.1
expect rotation Muscle 0 0 0 8
advance 0.1
expect rotation Muscle 0 0 0 8
advance 0.1
expect rotation Muscle 0 0 0 8
advance 0.1
expect rotation Muscle 0 0 0 8
advance 0.5
expect rotation Muscle 0 0 0 8
advance 0.5
expect rotation Muscle 0 0 0 8
advance 0.5
expect rotation Muscle 0 0 0 8
advance 0.5
expect rotation Muscle 0 0 0 8
advance 0.5
expect rotation Muscle 0 0 0 8
axis Vertical 0
advance 1
expect near Muscle VehicleController speed 0 0.5
expect position Muscle 0 0.92 25.28 22.5
