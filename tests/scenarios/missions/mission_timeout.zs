# A time-based mission counts down once a second of game time and fails when
# the clock shows 00:00; the failure panel follows 3 seconds later.
pref set int Mode 1
load Play_Game
frames 1
# The second record (index 1) is played: ten seconds.
expect active Missions/Mission1 true
expect active Missions/Mission0 false
expect active Missions/Mission2 false
expect active Canvas/Timer true
expect text Canvas/Timer/Time "00:09"
# Fresh install: the steering-wheel layout is saved; the banner flag is set.
expect pref int Game 0
expect pref int OneTimeBanner 1
# The start event placed the chosen car (index 0) at the mission's spawn.
expect active Cars/Car0 true
expect active Cars/Car1 false
expect position Cars/Car0 40 0.5 -20

advance 8.5
expect text Canvas/Timer/Time "00:01"
expect active Canvas/LoseBanner false
advance 1
expect text Canvas/Timer/Time "00:00"
expect active Canvas/LoseBanner true
expect active Canvas/LoseSting true
expect active Canvas/LosePanel false
advance 2
expect active Canvas/LosePanel false
advance 1
expect active Canvas/LosePanel true
expect active Canvas/LoseBanner false
# The clock goes one step past zero and stays there.
advance 3
expect text Canvas/Timer/Time "00:-01"
expect field GameManager ZandoriGameStudio_GameManger MissionTime -1

# Retry: the loading overlay, then the same mission from the top.
click Canvas/LosePanel/Retry
expect active Canvas/Loading true
frames 5
expect scene Play_Game
expect active Canvas/LosePanel false
expect text Canvas/Timer/Time "00:09"
expect no-log "(ZandoriGameStudio_GameManger)"
