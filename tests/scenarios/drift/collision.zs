# The collision rule, met by driving the car into things: `drive` holds its
# velocity on a solid body, floating clear of the road, so what it hits is what
# the script aims it at, at the speed it is driven. A hard hit on a wall throws
# the running chain away and blocks scoring for 2 seconds; the same hit on the
# raised kerb, which lies on the layer "Road", costs nothing. The threshold
# itself, exactly minimumCollision, is held by the unit tests.
load DriftRace
frames 1
set Drifter PlayerManager canScore false
set Drifter PlayerManager totalDriftPoints 700
set Drifter PlayerManager currentDriftPoints 1500
# Into the kerb, side on, at 12 m/s (far above the threshold of 5): the kerb
# stops the car, and the chain is kept.
move Drifter 34 0.8 0
rotate Drifter 0 0 0
drive Drifter 12 0 0
advance 1
expect position Drifter 38.1 0.8 0 0.01
expect field Drifter PlayerManager currentDriftPoints 1500
expect field Drifter PlayerManager totalDriftPoints 700

# Into the north wall, nose first, at the same speed: the chain is lost, what
# was banked stays, and the timer starts 2 seconds below 0 at the hit (0.61 s
# into the second).
move Drifter 0 0.8 140
drive Drifter 0 0 12
advance 1
expect position Drifter 0 0.8 147.4 0.01
expect field Drifter PlayerManager currentDriftPoints 0
expect field Drifter PlayerManager totalDriftPoints 700
expect near Drifter PlayerManager resetDriftTimer -1.62 0.02

# Scoring is blocked until the timer is back at 0: driven in a 60 km/h drift
# in open ground, the car scores nothing for the rest of the 2 seconds...
set Drifter PlayerManager canScore true
move Drifter 0 0.8 0
drive Drifter 8.333333 0 14.433757
advance 1
expect field Drifter VehicleController isDrifting true
expect field Drifter PlayerManager currentDriftPoints 0
# ...and scores again from then on (600 points a second at multiplier 1).
advance 1
expect near Drifter PlayerManager currentDriftPoints 220 10.5

# Around the threshold: into the wall at 4.9 m/s the hit is ignored, at 5.1 it is not.
set Drifter PlayerManager canScore false
set Drifter PlayerManager currentDriftPoints 1500
move Drifter 0 0.8 145
drive Drifter 0 0 4.9
advance 1
expect position Drifter 0 0.8 147.4 0.01
expect field Drifter PlayerManager currentDriftPoints 1500
move Drifter 0 0.8 145
drive Drifter 0 0 5.1
advance 1
expect position Drifter 0 0.8 147.4 0.01
expect field Drifter PlayerManager currentDriftPoints 0
drive Drifter stop
