# Race tracks count from 0 like the other missions: CurrentMission (1 when the
# menus leave it alone) picks the second track for its activation, its time
# limit and its reward alike.
pref set int Mode 4
load Play_Game
frames 1
expect log "mODE4"
expect active Tracks/Track1 true
expect active Tracks/Track0 false
expect active Missions/Mission1 false
expect text Canvas/Timer/Time "01:59"
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
expect pref int coins 300
expect pref int gems 2
expect no-pref Level

# Free mode: the free-roam object instead of a mission, and no reward.
pref set int Mode 2
load Play_Game
frames 1
expect active FreeRoam true
expect active Missions/Mission1 false
expect active Canvas/Timer false
expect text Canvas/Timer/Time "--:--"
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
expect pref int coins 300
expect active Canvas/WinBanner true

# A fresh install plays on the steering wheel: the phone controls show its layout.
expect active Canvas/Controls/Wheel true
expect active Canvas/Controls/Touch false

# The touch-screen layout, once saved, is applied again: the controls show the
# touch buttons, not the wheel.
pref set int Game 1
load Play_Game
frames 1
expect pref int Game 1
expect active Canvas/Controls/Touch true
expect active Canvas/Controls/Wheel false
expect no-log "(ZandoriGameStudio_GameManger)"
