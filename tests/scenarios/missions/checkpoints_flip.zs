# The flip button stands the car upright at the flip spawn point, then stays
# disabled for its three-second cool-down; a press meanwhile does nothing.
load FinishRoadCheckpoints
frames 1
rotate Car 0 30 180
velocity Car 0 0 2
click Canvas/Flip
expect position Car 5 2 10 0.001
expect interactable Canvas/Flip false
# Velocities are left alone.
expect field Car Rigidbody velocity [0, 0, 2]

velocity Car 0 0 0
move Car 20 0.5 20
advance 1
# A press that reaches the operation during the cool-down is ignored.
call Controls CarFliping TeleportButtonClicked
frames 1
expect position Car 20 0.5 20 0.001
expect interactable Canvas/Flip false
# Still disabled a moment before the three seconds are up, free just after.
advance 1.8
expect interactable Canvas/Flip false
advance 0.3
expect interactable Canvas/Flip true
click Canvas/Flip
expect position Car 5 2 10 0.001
expect interactable Canvas/Flip false
