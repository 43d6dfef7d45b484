# The shipped drift mode, end to end: from the game menu into the drift garage,
# the free car chosen, and a whole 60-second race driven with held controls:
# full throttle, the wheel a little to one side, and a handbrake pull every few
# seconds (the wheel further round spins a drift car in a donut, too slow to score).
# The finish adds the run to the saved totals.
load GameMenu
frames 1
click Canvas/DriftMode
frames 2
expect scene DriftGarage
expect pref int Currency 10000
click Canvas/Entrance/Play
click Canvas/CarSelect/Select
expect pref int SelectedPlayerCarIndex 0
click Canvas/ModeSelect/Single
click Canvas/SceneSelect/Race
advance 2
expect scene DriftRace
expect field GameManager GameplayManager raceStarted true
axis Vertical 1
axis Horizontal 0.1
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
advance 2.5
key down Space
advance 1.2
key up Space
expect field GameManager GameplayManager raceStarted true
advance 5
expect field GameManager GameplayManager raceStarted false
expect log-count "Scene Completed!" 1
expect field Drifter VehicleController canControl false
expect pref int TotalPoints 7517
expect pref int Currency 10752
expect pref string BestScores "AV0dAAA="
