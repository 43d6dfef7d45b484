# Pausing stops the clock and the sound; pausing again resumes both.
load DriftRace
frames 1
click HUD/Pause
expect timescale 0
advance 30
expect field GameManager GameplayManager raceStarted true
click HUD/Pause
expect timescale 1
advance 20.1
expect field GameManager GameplayManager raceStarted false
# Quit goes back to the first scene of the build.
click HUD/Quit
frames 1
expect scene Boot
