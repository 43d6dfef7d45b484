# The other three modes from the level screen: free driving on the mission
# map, the summer-day cruise, and a chosen race track against a rival.
pref set int selectedPlayer 2
load Select_Level
frames 1
click Canvas/Modes/FreeMode
frames 2
expect scene Play_Game
expect pref int Mode 2
frames 1
expect visible FreeRoam true
expect visible Missions false
expect visible Canvas/Objective false
# No briefing to wait under: the game runs at once.
expect timescale 1
expect visible Canvas/Hud/Timer false
expect visible Cars/Car2 true
expect visible Cars/Car2/Rig true
expect visible Cars/Car0 false
expect position Cars/Car2 -60 0.5 20 0.05

# The summer day: the cruise clock, its coins and the flip button.
load Select_Level
frames 1
click Canvas/Modes/SummerDay
frames 2
expect scene Summer_6_day
expect pref int Mode 3
frames 1
expect visible Day/Sky true
expect visible Day/Cruise true
expect visible Day/NightLights false
expect visible Canvas/Complete false
expect visible Canvas/Pause false
expect visible Car2 true
expect visible Cams/Cam2 true
expect position Car2 12 0.5 0 0.05
move Car2 0 1 40
frames 2
expect pref int coins 30
expect text Canvas/Hud/CoinBar "1"
rotate Car2 0 0 170
click Canvas/Hud/Flip
expect position Car2 12 0.5 0 0.05
expect interactable Canvas/Hud/Flip false
advance 3.1
expect interactable Canvas/Hud/Flip true
click Canvas/Hud/Pause
expect visible Canvas/Pause true
click Canvas/Pause/Menu
expect visible Canvas/Loading true
advance 5.1
expect scene GameMenu

# A race track: the track button saves the race mode and plays that track.
load Select_Level
frames 1
click Canvas/Modes/RaceTrack
expect visible Canvas/Tracks true
click Canvas/Tracks/Panel/2
frames 2
expect scene RaceTrack1
expect pref int Mode 4
frames 1
expect visible Tracks/Track2 true
expect visible Tracks/Track0 false
expect visible Car2 true
expect visible Cams/Cam2 true
expect position Car2 400 0.5 0 0.05
expect text Canvas/Hud/Timer/Time "01:59"
move Car2 400 1 500
advance 1.8
expect visible Canvas/WinBanner true
expect pref int coins 580
expect pref int gems 1
advance 3.1
expect visible Canvas/WinPanel true
click Canvas/WinPanel/Next
frames 3
expect scene RaceTrack1
frames 1
expect visible Tracks/Track3 true
expect position Car2 600 0.5 0 0.05
expect no-log "): "
