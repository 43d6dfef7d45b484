# Each mode saves its number under "Mode" and goes to its own scene.

# Opening the screen clicks once for each of its 8 level and 5 race-track
# buttons. An unknown mode only saves its number and clicks.
load Select_Level
frames 1
expect played click 13
click Canvas/Modes/Unknown
expect pref int playMode 5
expect no-pref Mode
expect played click 14
expect active Canvas/Modes true
expect active Canvas/Loading false
frames 1
expect scene Select_Level

# Race track: its scene at once, on the race track of the current mission
# (1 when nothing was chosen since the game started).
load Select_Level
frames 1
click Canvas/Modes/Race
expect pref int Mode 4
expect pref int playMode 4
frames 1
expect scene RaceTrack1
frames 1
expect log "mODE4"
expect visible Tracks/Track1 true
expect visible Cars/Car0 true
expect visible Cams/Cam0 true
expect position Cars/Car0 10 0 50

# Missions: the level list opens; nothing loads until a level is pressed.
pref set int Level 6
load Select_Level
frames 1
click Canvas/Modes/Missions
expect pref int Mode 1
expect pref int playMode 1
expect active Canvas/Modes false
expect active Canvas/Levels true
advance 6
expect scene Select_Level
# Level 3: its play scene five seconds later, on that level; "Mode" stays 1.
click Canvas/Levels/Panel/3
expect active Canvas/Loading true
advance 4.9
expect scene Select_Level
advance 0.2
expect scene Play_Game
expect pref int Mode 1
frames 1
expect visible Missions/Mission3 true
expect visible Missions/Mission0 false
expect visible FreeRoam false

# Free mode: the play scene at once, driving freely with no mission of the list.
load Select_Level
frames 1
click Canvas/Modes/Free
expect pref int playMode 2
expect pref int Mode 2
expect active Canvas/Loading true
frames 1
expect scene Play_Game
frames 1
expect visible FreeRoam true
expect visible FreeRoam/Signs true
expect visible Missions false
expect visible Canvas/Objective false
expect visible Cars/Car0 true
expect visible Cars/Car0/Rig true
expect visible Cars/Car1 false
expect position Cars/Car0 -50 0.5 0

# The third mode: its own scene at once.
load Select_Level
frames 1
click Canvas/Modes/Third
expect pref int Mode 3
expect pref int playMode 3
frames 1
expect scene Summer_6_day

# Back: the car selection at once.
load Select_Level
frames 1
click Canvas/Modes/Back
expect active Canvas/Loading true
frames 1
expect scene Select_Player
expect no-log "(ZandoriGame_MissionSelectionData)"
