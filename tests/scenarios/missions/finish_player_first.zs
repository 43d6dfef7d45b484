# The player's car crosses the finish first: slow motion at once, the 200-coin
# bonus at once, and one game second later (about 1.67 real seconds at 0.6) the
# manager reports the success and pays the mission's own reward.
pref set int Mode 1
pref set int Level 2
load FinishMission
frames 1
# Mission index 1 (the second record) is the one being played.
expect active Missions/Mission2 true
expect active Missions/Mission1 false
expect timescale 1

move Player 0 0.5 100
frames 2
expect timescale 0.6
expect pref int coins 200
expect active Canvas/FinishArrow false
expect active Missions/Mission2/Gate false
expect active Canvas/OpponentWon false
expect active Canvas/MissionAccomplishText false

advance 1.5
expect timescale 0.6
expect active Canvas/MissionAccomplishText false
expect pref int coins 200

advance 0.2
expect timescale 1
expect active Canvas/MissionAccomplishText true
expect pref int coins 700
expect text Canvas/MissionAccomplish/Coins "500"
# The level just won was the last one unlocked.
expect pref int Level 3

advance 3.1
expect active Canvas/MissionAccomplish true
expect no-log "(MISSION_ACCOMPOLIS)"
