# Content without the "Settings" and "PlayerCars" assets: one clear error line,
# and the race and the garage go on without the steps that need them.
load DriftRace
frames 1
expect log-count "the data asset \"PlayerCars\" could not be loaded" 1
expect field GameManager GameplayManager raceStarted true
advance 2.1
expect log-count "Scene Completed!" 1
expect log-count "the data asset \"PlayerCars\" could not be loaded" 1
expect no-pref TotalPoints
expect no-pref BestScores

load DriftGarage
frames 3
expect pref int Currency 10000
expect text Canvas/Currency "10000"
click Canvas/Entrance/Play
click Canvas/CarSelect/Next
click Canvas/CarSelect/Buy
expect pref int Currency 10000
expect active Canvas/CarSelect true
