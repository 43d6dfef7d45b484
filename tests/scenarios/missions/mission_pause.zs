# Pausing stops the countdown (time scale 0) until the game is resumed.
pref set int Mode 1
load Play_Game
frames 1
advance 3.5
expect text Canvas/Timer/Time "00:06"
click Canvas/PauseButton
expect timescale 0
expect active Canvas/PausePanel true
advance 20
expect text Canvas/Timer/Time "00:06"
expect field GameManager ZandoriGameStudio_GameManger MissionTime 6
expect active Canvas/LoseBanner false
click Canvas/PausePanel/Resume
expect timescale 1
expect active Canvas/PausePanel false
advance 2
expect text Canvas/Timer/Time "00:04"
# It still runs out, just later.
advance 4
expect active Canvas/LoseBanner true

# Retry from the pause panel runs again at full speed.
click Canvas/PauseButton
click Canvas/PausePanel/Retry
expect timescale 1
frames 5
expect text Canvas/Timer/Time "00:09"
expect no-log "(ZandoriGameStudio_GameManger)"
