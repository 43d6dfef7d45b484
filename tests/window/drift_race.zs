# A running drift race: the free car on full throttle, the HUD over the arena
# with the phone's pedals and steering buttons and the race clock; then the
# finish, with the results panel in the middle.
pref set int SelectedPlayerCarIndex 0
load DriftRace
frames 1
axis Vertical 1
advance 3
expect field GameManager GameplayManager raceStarted true
expect text HUD/Clock "57"
screenshot drift_race.png
set GameManager GameplayManager timer 0.01
frames 2
expect visible HUD/Results/Panel true
screenshot drift_race_end.png
