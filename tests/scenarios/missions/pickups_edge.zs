# The edge score counts only inside its volume and only above its speed
# threshold: at exactly 5 nothing happens; at 6 a point comes at once and one
# every half second (increaseSpeed 2); back at 5 the points stop. The speed
# lines follow the same threshold.
load PickupsEdge
frames 1
move Car 0 0.5 200
velocity Car 0 0 5
frames 3
expect text Hud/EdgeScore ""
expect active SpeedLines false
advance 2
expect text Hud/EdgeScore ""

velocity Car 0 0 6
frames 1
expect text Hud/EdgeScore "1"
expect active SpeedLines true
advance 0.45
expect text Hud/EdgeScore "1"
advance 0.6
expect text Hud/EdgeScore "3"

velocity Car 0 0 5
frames 1
expect active SpeedLines false
advance 2
expect text Hud/EdgeScore "3"

# Veering right puts the score on the right, left on the left.
velocity Car 2 0 6
frames 1
expect text Hud/EdgeScore "4"
expect position Hud/EdgeScore 800 300 0
velocity Car -2 0 6
advance 0.55
expect position Hud/EdgeScore 100 300 0

# Out of the volume the speed alone scores nothing.
velocity Car 0 0 0
move Car 0 0.5 -100
frames 2
velocity Car 0 0 20
advance 2
expect text Hud/EdgeScore "5"
expect active SpeedLines true
