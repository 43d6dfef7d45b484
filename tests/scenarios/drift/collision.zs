# A hard hit on a wall throws the running chain away and blocks scoring for 2
# seconds; the same hit on the road (the raised kerb lies on the layer "Road")
# costs nothing. The threshold itself, exactly minimumCollision, is held by the
# unit tests, where the impact is exact.
load DriftRace
frames 1
set Drifter VehicleController enabled false
set Drifter PlayerManager totalDriftPoints 700
set Drifter PlayerManager currentDriftPoints 1500
# Into the kerb, side on, at 12 m/s.
move Drifter 34 0.8 0
rotate Drifter 0 0 0
velocity Drifter 12 0 0
advance 1
expect field Drifter PlayerManager currentDriftPoints 1500
expect field Drifter PlayerManager totalDriftPoints 700
# Into the north wall, nose first.
move Drifter 0 0.8 140
velocity Drifter 0 0 12
advance 1
expect field Drifter PlayerManager currentDriftPoints 0
expect field Drifter PlayerManager totalDriftPoints 700
# Scoring is blocked until the timer is back at 0.
set Drifter VehicleController speed 80
set Drifter VehicleController isDrifting true
expect field Drifter PlayerManager currentDriftPoints 0
advance 0.5
expect field Drifter PlayerManager currentDriftPoints 0

# At minimumCollision (5), floating just above the road so that nothing but the
# hit slows the car: the kerb (road) is ignored; the wall, hit at a hair above
# 5 (the physics' contact normal is not exact to the last bit), is not.
call GameManager GameplayManager Restart
frames 2
set Drifter VehicleController enabled false
set Drifter Rigidbody useGravity false
set Drifter PlayerManager currentDriftPoints 1500
move Drifter 34 0.9 0
velocity Drifter 5 0 0
advance 1.5
expect field Drifter PlayerManager currentDriftPoints 1500
call GameManager GameplayManager Restart
frames 2
set Drifter VehicleController enabled false
set Drifter Rigidbody useGravity false
set Drifter PlayerManager currentDriftPoints 1500
move Drifter 0 0.9 140
velocity Drifter 0 0 5.01
advance 2.5
expect field Drifter PlayerManager currentDriftPoints 0
