# Each view glides the selection screen's camera to its pose, half the way
# each frame at time scale 1; the decal view goes to its own pose too. Once
# the garage has closed, the screen takes its camera home.
load Select_Player
frames 1
click Canvas/Customize
frames 1
expect position Camera 2 1.75 -6
frames 60
expect position Camera 4 1.5 -4

click Canvas/Garage/TyreView
frames 60
expect position Camera 2 0.5 -2
click Canvas/Garage/SpoilerView
frames 60
expect position Camera 0 2.5 4
click Canvas/Garage/DecalView
frames 60
expect position Camera -3 1 0

# Paused: the camera stays.
timescale 0
frames 10
expect position Camera -3 1 0
timescale 1

# Leaving: the garage closes and the camera glides home.
click Canvas/Garage/PaintView
frames 2
click Canvas/Garage/Back
expect active Canvas/Garage false
expect field Selector ZandoriGameStudio_SelectPlayers PosDefult true
frames 60
expect position Camera 0 2 -8

# The screen keeps gliding home while the garage is open again, so both pull
# on the camera: each frame half way to the paint pose, then half way home,
# settling a third of the way from home to the pose.
click Canvas/Customize
frames 60
expect position Camera 1.33333 1.83333 -6.66667

expect no-log "(ZandoriGame"
