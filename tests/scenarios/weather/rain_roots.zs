# A rain volume knows the player's car by the tag "Player" on the root of the
# collider's hierarchy: the car at the root stops the rain under the bridge; a
# car kept in an untagged folder changes nothing, whatever its own tag.
load Bridge
frames 1
expect visible Weather/Rain true
move Parked/Car 0 1 100
frames 3
expect visible Weather/Rain true
move Parked/Car 40 1 0
frames 3
expect visible Weather/Rain true
move Car 0 1 100
frames 3
expect visible Weather/Rain false
move Car -40 1 0
frames 3
expect visible Weather/Rain true
