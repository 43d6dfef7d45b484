# Every drift car, from a standstill at full throttle and full lock, breaks its
# rear loose within 3 s and holds the slide round in a donut as long as the
# inputs are held: drifting at each one-second look from 3 s to 8 s
# Drifter
pref set int SelectedPlayerCarIndex 0
load Proving
frames 60
axis Vertical 1
axis Horizontal 1
advance 3
expect field Drifter VehicleController isDrifting true
advance 1
expect field Drifter VehicleController isDrifting true
advance 1
expect field Drifter VehicleController isDrifting true
advance 1
expect field Drifter VehicleController isDrifting true
advance 1
expect field Drifter VehicleController isDrifting true
advance 1
expect field Drifter VehicleController isDrifting true
axis Vertical 0
axis Horizontal 0
# Rally
pref set int SelectedPlayerCarIndex 1
load Proving
frames 60
axis Vertical 1
axis Horizontal 1
advance 3
expect field Rally VehicleController isDrifting true
advance 1
expect field Rally VehicleController isDrifting true
advance 1
expect field Rally VehicleController isDrifting true
advance 1
expect field Rally VehicleController isDrifting true
advance 1
expect field Rally VehicleController isDrifting true
advance 1
expect field Rally VehicleController isDrifting true
axis Vertical 0
axis Horizontal 0
# Muscle
pref set int SelectedPlayerCarIndex 2
load Proving
frames 60
axis Vertical 1
axis Horizontal 1
advance 3
expect field Muscle VehicleController isDrifting true
advance 1
expect field Muscle VehicleController isDrifting true
advance 1
expect field Muscle VehicleController isDrifting true
advance 1
expect field Muscle VehicleController isDrifting true
advance 1
expect field Muscle VehicleController isDrifting true
advance 1
expect field Muscle VehicleController isDrifting true
axis Vertical 0
axis Horizontal 0
