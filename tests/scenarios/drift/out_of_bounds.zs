# Falling out of the track: a one-time achievement, and the car back at the
# spawn point at rest, every time.
load DriftRace
frames 1
move Drifter 20 -28 30
velocity Drifter 3 -15 4
frames 2
expect log-count "Achievement Unlocked: Congrats, You Broke The Game!" 1
expect field InfoPopup InfoPopup text "Congrats, You Broke The Game!"
expect position Drifter 0 0.8 0 0.05
move Drifter -40 -28 10
frames 2
expect position Drifter 0 0.8 0 0.05
expect log-count "Achievement Unlocked: Congrats, You Broke The Game!" 1
expect pref int "Achievement Unlocked: Congrats, You Broke The Game!" 1
