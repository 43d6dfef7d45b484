# Exact drift states: the car's controller is held still, so the script sets
# its speed and drifting flag. The suite's tuning scores 600 points a second at
# multiplier 1 (10 a frame) and banks a chain 3 s after the last scoring frame.
load DriftRace
frames 1
set Drifter VehicleController enabled false
set Drifter VehicleController speed 35
set Drifter VehicleController isDrifting true
frames 1
# Drifting at exactly the least speed scores.
expect field Drifter PlayerManager currentDriftPoints 10
expect field Drifter PlayerManager resetDriftTimer 0
expect field Drifter PlayerManager speed 35
# Below it, or driving straight, nothing is scored and the timer grows.
set Drifter VehicleController speed 34.9
frames 6
expect field Drifter PlayerManager currentDriftPoints 10
expect field Drifter PlayerManager resetDriftTimer 0.1
set Drifter VehicleController speed 90
set Drifter VehicleController isDrifting false
frames 6
expect field Drifter PlayerManager currentDriftPoints 10
expect field Drifter PlayerManager resetDriftTimer 0.2

# A chain of 2500 is banked 3 game seconds after the last scoring frame.
set Drifter VehicleController isDrifting true
frames 1
set Drifter PlayerManager currentDriftPoints 2500
set Drifter VehicleController isDrifting false
frames 1
expect field Drifter PlayerManager currentMP 1
advance 2.95
expect field Drifter PlayerManager currentDriftPoints 2500
expect field Drifter PlayerManager totalDriftPoints 0
advance 0.1
expect field Drifter PlayerManager currentDriftPoints 0
expect field Drifter PlayerManager totalDriftPoints 2500
expect field Drifter PlayerManager currentCoins 250
expect field Drifter PlayerManager currentMP 1
expect text HUD/TotalPoints "2500"
expect text HUD/Coins "250"
# A chain of 0 is never banked again.
advance 4
expect field Drifter PlayerManager totalDriftPoints 2500
