# The level buttons of the missions mode, opened by the saved level counter.

# A fresh install with the locks on opens the first level only.
load Select_Level
frames 1
expect interactable Canvas/Levels/Panel/0 true
expect active Canvas/Levels/Panel/0/Lock false
expect interactable Canvas/Levels/Panel/1 false
expect active Canvas/Levels/Panel/1/Lock true
expect interactable Canvas/Levels/Panel/7 false
expect active Canvas/Levels/Panel/7/Lock true
expect active Canvas/Levels/Panel/0/Open false

# Three levels won: levels 0 to 2 open.
pref set int Level 3
load Select_Level
frames 1
expect interactable Canvas/Levels/Panel/2 true
expect active Canvas/Levels/Panel/2/Lock false
expect interactable Canvas/Levels/Panel/3 false
expect active Canvas/Levels/Panel/3/Lock true

# Everything unlocked ("Level" 25) still opens only the six playable levels.
pref set int Level 25
load Select_Level
frames 1
expect interactable Canvas/Levels/Panel/5 true
expect active Canvas/Levels/Panel/5/Lock false
expect interactable Canvas/Levels/Panel/6 false
expect active Canvas/Levels/Panel/6/Lock true
expect interactable Canvas/Levels/Panel/7 false

# With the locks off the saved counter is ignored: the playable levels open
# and show their first child, the rest stay shut without a lock marker.
pref set int Level 1
load Select_Level
set Screen ZandoriGame_MissionSelectionData Locked false
frames 1
expect interactable Canvas/Levels/Panel/0 true
expect interactable Canvas/Levels/Panel/5 true
expect active Canvas/Levels/Panel/5/Open true
expect active Canvas/Levels/Panel/5/Lock false
expect interactable Canvas/Levels/Panel/6 false
expect active Canvas/Levels/Panel/6/Open false
expect active Canvas/Levels/Panel/6/Lock false

# The screen always opens on the mode choice, with both lists closed.
expect active Canvas/Modes true
expect active Canvas/Levels false
expect active Canvas/Tracks false
expect active Canvas/Loading false
expect no-log "(ZandoriGame_MissionSelectionData)"
