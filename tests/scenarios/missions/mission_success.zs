# Success pays the mission's reward, opens the next level only when the last
# unlocked one was won, and shows the success panel 3 seconds later.
pref set int Mode 1
pref set int Level 2
load Play_Game
frames 1
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
expect pref int coins 500
expect pref int gems 3
expect text Canvas/WinPanel/CoinLine/Amount "500"
expect text Canvas/WinPanel/GemLine/Amount "3"
expect pref int Level 3
expect active Canvas/WinBanner true
expect active Canvas/WinSting true
expect active Canvas/WinPanel false
advance 2.9
expect active Canvas/WinPanel false
advance 0.2
expect active Canvas/WinPanel true
expect active Canvas/WinBanner false
expect active Canvas/WinPanel/CoinLine true
expect active Canvas/WinPanel/GemLine true
expect active Canvas/WinPanel/DoubleOffer true

# A won mission is not lost when its clock runs out behind the success panel:
# the clock goes on to 00:00 and past it, and nothing of a failure comes (no
# banner, no failure event, no panel).
advance 6
expect text Canvas/Timer/Time "00:00"
expect active Canvas/LoseBanner false
expect active Canvas/LoseSting false
advance 3.5
expect text Canvas/Timer/Time "00:-01"
expect active Canvas/LosePanel false
expect active Canvas/WinPanel true

# Replaying the same level once the next one is open unlocks nothing more.
click Canvas/WinPanel/Retry
frames 5
expect scene Play_Game
call GameManager ZandoriGameStudio_GameManger MissionAccomplishd
expect pref int Level 3
expect pref int coins 1000
expect no-log "(ZandoriGameStudio_GameManger)"
