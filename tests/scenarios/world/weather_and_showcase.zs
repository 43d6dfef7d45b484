# The thunder over the summer day and the race tracks: calm for 20 s, then a
# flicker, a dark beat and one bright strike, with the flare following the
# light at twice its intensity; then dark again until the next strike 20.9 s
# after the first.
load Summer_6_day
expect field Weather/Thunder Light intensity 0
advance 19.9
expect field Weather/Thunder Light intensity 0
advance 0.15
expect field Weather/Thunder Light intensity 0.8
expect field Weather/Thunder LensFlare brightness 1.6
advance 0.7
expect field Weather/Thunder Light intensity 0
advance 0.1
expect field Weather/Thunder Light intensity 1.5
expect field Weather/Thunder LensFlare brightness 3
advance 0.1
expect field Weather/Thunder Light intensity 0
advance 20
expect field Weather/Thunder Light intensity 0.8

# A pause holds the storm where it is.
load RaceTrack1
timescale 0
advance 30
expect field Weather/Thunder Light intensity 0
timescale 1
advance 20.05
expect field Weather/Thunder Light intensity 0.8

# The game menu shows the car on its podium from a camera that circles it at
# 12 degrees a second, always looking at the car.
load GameMenu
expect scene GameMenu
advance 5
# 5 s (and a frame) in: the rig has turned 60 degrees, taking the camera from
# (0, 2.4, -8) round to (-6.93, 2.4, -4), looking down at the car's middle.
expect position Showcase/Rig/Camera -6.93 2.4 -4 0.15
expect rotation Showcase/Rig/Camera 9.9 60 0 1.5
expect no-log "): "
