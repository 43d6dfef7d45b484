# The level list as a player reaches it: the missions mode chosen, the first
# level open and the others locked.
load Select_Level
frames 2
click Canvas/Modes/Missions
frames 2
expect visible Canvas/Levels/Panel/0 true
screenshot levels.png
