# An opponent car reaches the finish first: the "opponent won" sign shows and
# the targets go; the player arriving afterwards wins nothing.
pref set int Mode 1
pref set int Level 2
load FinishMission
frames 1

move Opponent 0 0.5 100
frames 2
expect active Canvas/OpponentWon true
expect active Canvas/FinishArrow false
expect active Missions/Mission2/Gate false
expect timescale 1

activate Canvas/FinishArrow
move Player 0 0.5 100
frames 2
expect timescale 1
expect no-pref coins
# The arrival still clears the targets.
expect active Canvas/FinishArrow false

advance 5
expect active Canvas/MissionAccomplishText false
expect active Canvas/MissionAccomplish false
expect no-pref coins
expect pref int Level 2
