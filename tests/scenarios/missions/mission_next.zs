# Next goes on to the following mission; after the last playable one it draws
# an earlier mission at random (never the last one again).
pref set int Mode 1
seed 7
load Play_Game
frames 1
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
advance 3.1
click Canvas/WinPanel/Next
expect active Canvas/Loading true
frames 5
expect scene Play_Game
expect active Missions/Mission2 true
expect active Missions/Mission1 false
expect text Canvas/Timer/Time "01:29"
expect position Cars/Car0 -60 0.5 15
# Mission 2 pays no reward: every reward line and the offer go.
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
expect pref int coins 500
expect active Canvas/WinPanel/CoinLine false
expect active Canvas/WinPanel/GemLine false
expect active Canvas/WinPanel/DoubleOffer false
advance 3.1
click Canvas/WinPanel/Next
frames 5
expect active Missions/Mission2 false
expect no-log "(ZandoriGameStudio_GameManger)"
