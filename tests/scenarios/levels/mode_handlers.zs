# The play scenes' handlers switch on the chosen car with its camera rig, put
# it on its start, and serve the result panels.

# Race-track panels: car 2 on its own start; every panel starts closed.
pref set int selectedPlayer 2
load Track_Panels
frames 1
expect active Cars/Car2 true
expect active Cams/Cam2 true
expect active Cars/Car0 false
expect active Cams/Cam0 false
expect active Cars/Car4 false
expect position Cars/Car2 40 0 7
expect active Canvas/Complete false
expect active Canvas/Failed false
expect active Canvas/Pause false
expect active Canvas/Loading false
# The panel sound clicks once.
expect played click 0
call Handler Race_Track playBtnSound
expect played click 1
# Next: the race-track scene five seconds later, on the next track; the wait
# stops while the game is paused.
call Handler Race_Track Next
expect active Canvas/Loading true
timescale 0
advance 6
expect scene Track_Panels
timescale 1
advance 4.9
expect scene Track_Panels
advance 0.2
expect scene RaceTrack1
# The menu button: the menu five seconds later.
load Track_Panels
frames 1
call Handler Race_Track Go_GameMenu
expect active Canvas/Loading true
advance 4.9
expect scene Track_Panels
advance 0.2
expect scene GameMenu

# A car index beyond the cars: every car and rig off, none moved.
pref set int selectedPlayer 9
load Track_Panels
frames 1
expect active Cars/Car0 false
expect active Cars/Car4 false
expect active Cams/Cam4 false
expect position Cars/Car4 0 0 -100

# One start for every car, and the saved touch controls applied.
pref set int selectedPlayer 1
pref set int Game 1
load Drive_Panels
frames 1
expect active Cars/Car1 true
expect active Cams/Cam1 true
expect active Cars/Car4 false
expect position Cars/Car1 80 0 7
expect active Canvas/Complete false
expect pref int Game 1
call Handler UI_Handler GameController 7
expect pref int Game 1
call Handler UI_Handler GameController 0
expect pref int Game 0
# The failure panel comes up from the scene's own wiring.
activate Canvas/Failed
click Canvas/Failed/Retry
expect active Canvas/Loading true
advance 4.9
expect scene Drive_Panels
advance 0.2
expect scene Play_Game

# Free driving on the third mode's map: the map is switched over on
# activation and the car goes on its own start.
pref set int selectedPlayer 4
load Summer_6_day
expect active Day/Traffic false
expect active Day/Checkpoints false
expect active Day/Points false
expect active Day/Cruise true
frames 1
expect active Cars/Car4 true
expect active Cams/Cam4 true
expect active Cars/Car0 false
expect position Cars/Car4 20 1 -30

# The race-track scene puts the car on the current mission's start, but only
# for missions below the race-track counter (1 before the level selection has run).
pref set int selectedPlayer 0
load RaceTrack1
frames 1
expect active Cars/Car0 true
expect active Cams/Cam0 true
expect position Cars/Car0 0 0 -100
