# Exact drift states from held velocities: the car's speed and its slip angle
# are what the script drives (the suite scores 600 points a second at
# multiplier 1, 10 a frame).
load DriftRace
frames 1
# 60 km/h with 30 degrees of slip: a drift, scoring every frame.
drive Drifter 8.333333 0 14.433757
advance 0.5
expect near Drifter VehicleController speed 60 0.01
expect field Drifter VehicleController isDrifting true
expect near Drifter PlayerManager currentDriftPoints 300 0.01
expect field Drifter PlayerManager resetDriftTimer 0
# Straight on at the same speed: no drift; the chain is banked 3 s later.
drive Drifter 0 0 16.666667
frames 1
expect field Drifter VehicleController isDrifting false
advance 2.9
expect near Drifter PlayerManager currentDriftPoints 300 0.01
expect field Drifter PlayerManager totalDriftPoints 0
advance 0.15
expect field Drifter PlayerManager currentDriftPoints 0
expect near Drifter PlayerManager totalDriftPoints 300 0.01
expect near Drifter PlayerManager currentCoins 30 0.001
# A drift at 34 km/h is below the least speed: nothing scores.
drive Drifter 4.722222 0 8.179165
advance 1
expect field Drifter VehicleController isDrifting true
expect near Drifter PlayerManager speed 34 0.01
expect field Drifter PlayerManager currentDriftPoints 0
# Just above it, it scores again.
drive Drifter 5.0 0 8.660254
advance 0.5
expect near Drifter PlayerManager speed 36 0.01
expect near Drifter PlayerManager currentDriftPoints 300 0.01
# A donut: standing, spinning about the vertical at 4 radians a second.
drive Drifter 0 0 0
spin Drifter 0 4 0
frames 2
expect popup "Achievement Unlocked!" "Make a Donut Drift!" 1
expect log-count "Achievement Unlocked: Make a Donut Drift!" 1
spin Drifter stop
drive Drifter stop
frames 5
expect popup-count 1
