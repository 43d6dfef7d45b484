# A fall below the threshold (-10 unless the scene says otherwise): before any
# checkpoint the car goes to the world origin and keeps its speed; after one it
# stands still at the checkpoint as it was when passed.
load FinishRoadCheckpoints
frames 1

# Exactly at the threshold is not below it.
move Car 3 -10 3
frames 1
expect position Car 3 -10 3 0.001

move Car 3 -10.5 3
velocity Car 0 0 -6
frames 1
expect position Car 0 0 0 0.2
expect field Car Rigidbody velocity [0, 0, -6]

# Through the first checkpoint, then off a cliff further on.
move Car 0 1 30
velocity Car 0 0 0
frames 2
move Car 4 -25 45
velocity Car 0 -14 3
frames 1
expect position Car 0 1 30 0.001
expect field Car Rigidbody velocity [0, 0, 0]

# A later checkpoint replaces it, and moving it afterwards changes nothing.
move Car 0 1 60
frames 2
move Checkpoints/CP2 50 1 50
move Car 0 -11 70
frames 1
expect position Car 0 1 60 0.001

# The respawn button does the same on demand.
move Car 9 9 9
click Canvas/Respawn
expect position Car 0 1 60 0.001
expect no-log "(PlayerRespawn)"
