# The pace cars of the first race track: each laps a loop of ten waypoints at
# 10 units a second, waiting half a second at every waypoint. The loop runs up
# the left of the track, through a hairpin of three sharp legs to the right,
# down the right and through the same hairpin at the bottom. Straight legs are
# steered; a leg that begins with a turn sharper than 30 degrees from the leg
# just driven is a drift, yawing right at 50 x 0.5 = 25 degrees a second.
pref set int selectedPlayer 1
load Select_Level
frames 1
click Canvas/Modes/RaceTrack
click Canvas/Tracks/Panel/0
frames 2
expect scene RaceTrack1
frames 1
expect visible Tracks/Track0/Pace/Loop/Car0 true
# The race cars' steering assist is held where the tracks were tuned.
set Car1 VehicleController steerHelperLinearVelStrength 0.2
frames 1
expect field Car1 VehicleController steerHelperLinearVelStrength 0.64
expect field Car1 VehicleController steerHelperAngularVelStrength 0.762

# Placed on its first waypoint, it waits there first.
expect position Tracks/Track0/Pace/Loop/Car0 -12 0.7 40
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower currentWaypointIndex 0
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower isMovingTowardsWaypoint false
advance 0.6
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower currentWaypointIndex 1
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower isMovingTowardsWaypoint true
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower isDrifting false

# Up the first half of the left straight: 10 units a second from z 40.
advance 5
expect position Tracks/Track0/Pace/Loop/Car0 -12 0.7 91.2 0.3
expect rotation Tracks/Track0/Pace/Loop/Car0 0 0 0 0.1

# The second half carries straight on from the first: no drift there.
advance 10.5
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower currentWaypointIndex 2
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower isDrifting false
expect rotation Tracks/Track0/Pace/Loop/Car0 0 0 0 0.1

# The top hairpin: the first leg turns 50 degrees right of the straight, so it
# drifts. It begins at about 22.38 s (the car reaches the end of the straight
# at 21.88 and waits there); 0.42 s later it has yawed about 10.4 degrees.
advance 6.7
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower currentWaypointIndex 3
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower isDrifting true
expect rotation Tracks/Track0/Pace/Loop/Car0 0 10.4 0 1
advance 0.3
expect rotation Tracks/Track0/Pace/Loop/Car0 0 17.9 0 1

# Out of the hairpin (its gentle last turn is steered) and down the right
# straight, facing -z: it left the hairpin at about 26.6 s from z 245.
advance 13
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower currentWaypointIndex 6
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower isDrifting false
expect rotation Tracks/Track0/Pace/Loop/Car0 0 180 0 0.5
expect position Tracks/Track0/Pace/Loop/Car0 12 0.7 155.2 1

# Round the bottom hairpin and up the left straight again: a whole lap of
# about 58 seconds.
advance 26
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower currentWaypointIndex 1
expect field Tracks/Track0/Pace/Loop/Car0 WaypointFollower isDrifting false
expect rotation Tracks/Track0/Pace/Loop/Car0 0 0 0 1
expect position Tracks/Track0/Pace/Loop/Car0 -12 0.7 124 1.5

# The second pace car started on the right and is on its own lap.
expect field Tracks/Track0/Pace/Loop/Car1 WaypointFollower isMovingTowardsWaypoint true
expect visible Tracks/Track1/Pace/Loop/Car0 false
expect no-log "): "
