# A bought paint stays on the car wherever it appears: after leaving the
# garage, when the car selection opens again (the garage closed), and in a
# play scene. (paint_saved.zs: a game started afresh from the save.)
pref set int coins 1000
load Select_Player
frames 2
click Canvas/Customize
click Canvas/Garage/Colors/Color3
click Canvas/Garage/BuyColor
click Canvas/Garage/Purchased/Close
click Canvas/Garage/Back
expect material Car0Body 0.9 0.45 0.05 1
expect material Car0Trim 0.9 0.45 0.05 1

# The car selection again: the car in its paint, the swatch still "Purchased".
load Select_Player
frames 2
expect visible Canvas/Garage false
expect material Car0Body 0.9 0.45 0.05 1
click Canvas/Customize
expect text Canvas/Garage/Colors/Color3/Label "Purchased"
click Canvas/Garage/Back

# A play scene, whose cars list the same paint materials in their scene colour.
pref set int Mode 1
load Play_Game
frames 1
expect material Car0Body 0.9 0.45 0.05 1
expect material Car1Body 0.1 0.3 0.9 1
click Canvas/Objective/Go
advance 1
expect material Car0Trim 0.9 0.45 0.05 1
