# Every drift car: a circle at full lock and throttle 0.2, then one at half
# lock and throttle 0.3, 20 s each. The rear wheels roll without sliding
# sideways, so the car never reads as drifting, and its scorer, with the
# speed limit that keeps slow driving from scoring set to 0, scores nothing
# Drifter, throttle 0.2, steering 1
pref set int SelectedPlayerCarIndex 0
load Proving
frames 60
set Drifter PlayerManager speedLimit 0
axis Vertical 0.2
axis Horizontal 1
advance 20
expect field Drifter PlayerManager totalDriftPoints 0
expect field Drifter PlayerManager currentDriftPoints 0
expect field Drifter VehicleController isDrifting false
expect near Drifter VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
# Drifter, throttle 0.3, steering 0.5
pref set int SelectedPlayerCarIndex 0
load Proving
frames 60
set Drifter PlayerManager speedLimit 0
axis Vertical 0.3
axis Horizontal 0.5
advance 20
expect field Drifter PlayerManager totalDriftPoints 0
expect field Drifter PlayerManager currentDriftPoints 0
expect field Drifter VehicleController isDrifting false
expect near Drifter VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
# Rally, throttle 0.2, steering 1
pref set int SelectedPlayerCarIndex 1
load Proving
frames 60
set Rally PlayerManager speedLimit 0
axis Vertical 0.2
axis Horizontal 1
advance 20
expect field Rally PlayerManager totalDriftPoints 0
expect field Rally PlayerManager currentDriftPoints 0
expect field Rally VehicleController isDrifting false
expect near Rally VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
# Rally, throttle 0.3, steering 0.5
pref set int SelectedPlayerCarIndex 1
load Proving
frames 60
set Rally PlayerManager speedLimit 0
axis Vertical 0.3
axis Horizontal 0.5
advance 20
expect field Rally PlayerManager totalDriftPoints 0
expect field Rally PlayerManager currentDriftPoints 0
expect field Rally VehicleController isDrifting false
expect near Rally VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
# Muscle, throttle 0.2, steering 1
pref set int SelectedPlayerCarIndex 2
load Proving
frames 60
set Muscle PlayerManager speedLimit 0
axis Vertical 0.2
axis Horizontal 1
advance 20
expect field Muscle PlayerManager totalDriftPoints 0
expect field Muscle PlayerManager currentDriftPoints 0
expect field Muscle VehicleController isDrifting false
expect near Muscle VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
# Muscle, throttle 0.3, steering 0.5
pref set int SelectedPlayerCarIndex 2
load Proving
frames 60
set Muscle PlayerManager speedLimit 0
axis Vertical 0.3
axis Horizontal 0.5
advance 20
expect field Muscle PlayerManager totalDriftPoints 0
expect field Muscle PlayerManager currentDriftPoints 0
expect field Muscle VehicleController isDrifting false
expect near Muscle VehicleController speed 100 90
axis Vertical 0
axis Horizontal 0
