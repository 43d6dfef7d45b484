# A running drift race: the free car on full throttle, the HUD over the arena.
pref set int SelectedPlayerCarIndex 0
load DriftRace
frames 1
axis Vertical 1
advance 3
expect field GameManager GameplayManager raceStarted true
screenshot drift_race.png
