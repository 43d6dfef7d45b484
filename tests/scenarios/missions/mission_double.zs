# The double-reward offer on the success panel pays the reward a second time
# and shows the doubled amounts; it closes after one press.
pref set int Mode 1
pref set int coins 40
load Play_Game
frames 1
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
advance 3.1
expect pref int coins 540
expect pref int gems 3
click Canvas/WinPanel/DoubleOffer
expect text Canvas/WinPanel/CoinLine/Amount "1000"
expect text Canvas/WinPanel/GemLine/Amount "6"
expect pref int coins 1040
expect pref int gems 6
expect active Canvas/WinPanel/DoubleOffer false

# A reload reads the scene's own reward again.
click Canvas/WinPanel/Retry
frames 5
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
expect text Canvas/WinPanel/CoinLine/Amount "500"
expect pref int coins 1540
expect no-log "(ZandoriGameStudio_GameManger)"
