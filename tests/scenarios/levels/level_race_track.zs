# A race-track button plays that track: it becomes the current mission, so
# the race-track scene starts the car on that track's start and its mission
# manager runs that track.
pref set int selectedPlayer 3
load Select_Level
frames 1
click Canvas/Modes/Race
frames 2
expect scene RaceTrack1

load Select_Level
frames 1
click Canvas/Modes/Tracks
expect visible Canvas/Tracks/Panel/2 true
click Canvas/Tracks/Panel/2
expect active Canvas/Loading true
advance 4.9
expect scene Select_Level
advance 0.2
expect scene RaceTrack1
# "Mode" is still the race-track mode chosen before.
expect pref int Mode 4
frames 1
expect visible Tracks/Track2 true
expect visible Tracks/Track1 false
expect visible Cars/Car3 true
expect visible Cams/Cam3 true
expect visible Cars/Car0 false
expect visible Cams/Cam0 false
expect position Cars/Car3 20 0 50
# Track 2 is timed (2 minutes): its countdown runs.
expect visible Canvas/Timer true
expect text Canvas/Timer/Time "01:59"

# The third mode's level buttons: the level becomes the current mission and
# the race-track scene loads five seconds later, without touching "Mode".
pref set int Mode 3
load Select_Level
frames 1
click Canvas/Modes/ThirdLevel2
expect active Canvas/Loading true
advance 4.9
expect scene Select_Level
advance 0.2
expect scene RaceTrack1
expect pref int Mode 3
frames 1
expect position Cars/Car3 20 0 50
expect no-log "(ZandoriGame_MissionSelectionData)"
expect no-log "(Mode3)"
