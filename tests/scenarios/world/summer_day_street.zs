# The summer day's street life, met from the driver's seat: the cabin view,
# oncoming traffic that jumps back when the car touches it, cross traffic, a
# rain-free underpass, the slow-motion stretch and the pace cars on the block.
pref set int selectedPlayer 2
seed 7
load Select_Level
frames 1
click Canvas/Modes/SummerDay
frames 2
expect scene Summer_6_day
frames 1
expect position Cars/Car2 12 0.5 0 0.05

# The cabin view puts the main camera on the driver's seat and looks round.
click Canvas/Hud/CabinOn
expect visible Cars/Car2/Cabin true
expect visible Canvas/Hud/CabinOff true
frames 1
expect position "Main Camera" 11.65 1.2 0.2 0.05
axis "Mouse X" 5
advance 2
expect field Cars/Car2/Cabin/Pivot CameraCabin mouseLook [60, 0]
expect rotation "Main Camera" 0 60 0 0.5
axis "Mouse X" 0
click Canvas/Hud/CabinOff
expect visible Cars/Car2/Cabin false
expect visible Canvas/Hud/CabinOn true

# Oncoming traffic drives down its lane at 10 a second from z 120: 2.05 s
# have passed since the scene started.
expect position Traffic/Oncoming0 -8 0.7 99.5 0.5
expect rotation Traffic/Oncoming0 0 180 0 0.1
# The car pulls into that lane at z 80; the traffic car's front (2.2 ahead of
# its middle) meets the car's (2 ahead of its middle) about 1.33 s later, at
# z 84.2. It jumps back 150 to 250 units up its lane (+z, behind it) and
# drives on for the rest of the 2 s: 84.2 + 200 - 6.7, give or take 50.
move Cars/Car2 -8 0.5 80
advance 2
expect position Traffic/Oncoming0 -8 0.7 277.5 50.5
expect position Traffic/Oncoming1 -8 0.7 179.5 0.5
move Cars/Car2 12 0.5 0

# Cross traffic heads along +x at 12 a second from x -60.
expect position Traffic/Cross0 -11.4 0.7 262 0.5
expect rotation Traffic/Cross0 0 90 0 0.1

# Under the bridge the rain stops; out of it, it rains again.
expect visible Weather/Rain true
move Cars/Car2 12 0.5 340
frames 3
expect visible Weather/Rain false
move Cars/Car2 12 0.5 200
frames 3
expect visible Weather/Rain true

# The slow-motion stretch: half speed and the roadside camera while inside.
move Cars/Car2 12 0.5 450
frames 3
expect timescale 0.5
expect visible SlowMoZone/ReplayCam true
move Cars/Car2 12 0.5 200
frames 3
expect timescale 1
expect visible SlowMoZone/ReplayCam false

# The pace cars are lapping the block beside the road.
expect field Pace/Block/Car0 WaypointFollower isMovingTowardsWaypoint true
expect field Pace/Block/Car0 WaypointFollower currentWaypointIndex 1
expect field Pace/Block/Car1 WaypointFollower currentWaypointIndex 1
expect no-log "): "
