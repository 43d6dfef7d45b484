# A running mission: level 1 started, the car driving up the road.
pref set int Mode 1
pref set int selectedPlayer 0
load Play_Game
frames 1
click Canvas/Objective/Go
axis Vertical 1
advance 3
expect visible Cars/Car0 true
screenshot mission.png
