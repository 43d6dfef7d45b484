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
expect position Car2 12 0.5 0 0.05

# The cabin view: the chase camera makes way for the cabin's own camera on
# the driver's seat, which looks round with the look input (60 degrees at most).
click Canvas/Hud/CabinOn
expect visible Car2/Cabin true
expect visible "Main Camera" false
expect visible Canvas/Hud/CabinOff true
frames 1
expect position Car2/Cabin/Pivot/Eye 11.65 1.2 0.2 0.05
axis "Mouse X" 5
advance 2
expect field Car2/Cabin/Pivot CameraCabin mouseLook [60, 0]
expect rotation Car2/Cabin/Pivot/Eye 0 60 0 0.5
axis "Mouse X" 0
click Canvas/Hud/CabinOff
expect visible Car2/Cabin false
expect visible "Main Camera" true
expect visible Canvas/Hud/CabinOn true

# Oncoming traffic drives down its lane at 10 a second from z 120: 2.05 s
# have passed since the scene started.
expect position Traffic/Oncoming0 -8 0.7 99.5 0.5
expect rotation Traffic/Oncoming0 0 180 0 0.1
# The player drives up that lane at 10 a second from z 60, head on into it:
# the two fronts (2 and 2.2 ahead of their middles) meet after about 1.77 s,
# with the traffic car's middle at z 81.8. It jumps back 150 to 250 units up
# its lane (+z, behind it) and drives on for the rest of the 2 s:
# 81.8 + 200 - 2.3, give or take 50.
move Car2 -8 0.5 60
drive Car2 0 0 10
advance 2
expect position Traffic/Oncoming0 -8 0.7 279.5 50.5
expect near Car2 VehicleController speed 36 0.5
expect position Traffic/Oncoming1 -8 0.7 179.5 0.5
drive Car2 stop
move Car2 12 0.5 0

# Cross traffic heads along +x at 12 a second from x -60.
expect position Traffic/Cross0 -11.4 0.7 262 0.5
expect rotation Traffic/Cross0 0 90 0 0.1

# Under the bridge the rain stops; out of it, it rains again.
expect visible Weather/Rain true
move Car2 12 0.5 340
frames 3
expect visible Weather/Rain false
move Car2 12 0.5 200
frames 3
expect visible Weather/Rain true

# The slow-motion stretch: half speed and the roadside camera while inside.
move Car2 12 0.5 450
frames 3
expect timescale 0.5
expect visible SlowMoZone/ReplayCam true
move Car2 12 0.5 200
frames 3
expect timescale 1
expect visible SlowMoZone/ReplayCam false

# The pace cars are lapping the block beside the road.
expect field Pace/Block/Car0 WaypointFollower isMovingTowardsWaypoint true
expect field Pace/Block/Car0 WaypointFollower currentWaypointIndex 1
expect field Pace/Block/Car1 WaypointFollower currentWaypointIndex 1


# The chase camera settles at its framing height a second into the scene.
expect field "Main Camera" VehicleCamera TPSHeight 2.034

# Past the last coin, the car rolling through sets off the confetti.
expect visible Confetti/Burst false
move Car2 12 0.5 500
frames 3
expect visible Confetti/Burst true
expect no-log "): "
