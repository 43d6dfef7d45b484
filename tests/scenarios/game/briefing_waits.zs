# While the mission's briefing is up the game waits: the countdown has ticked
# once (01:29 of the second mission's minute and a half) and stands still,
# however long the player reads. GO takes the car to the start and sets the
# clock running.
pref set int Mode 1
load Play_Game
frames 1
expect visible Canvas/Objective true
expect text Canvas/Objective/Text "Reach the finish"
expect text Canvas/Hud/Timer/Time "01:29"
advance 11
expect text Canvas/Hud/Timer/Time "01:29"
expect timescale 0
# Pausing and resuming under the briefing does not start the clock either.
click Canvas/Hud/Pause
click Canvas/PausePanel/Resume
advance 2
expect text Canvas/Hud/Timer/Time "01:29"
click Canvas/Objective/Go
expect visible Canvas/Objective false
expect timescale 1
advance 10
expect text Canvas/Hud/Timer/Time "01:19"
expect visible Canvas/LosePanel false
