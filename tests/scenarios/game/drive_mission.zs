# Mission 1 finished by driving: from the spawn the car is driven on the axes
# alone (no teleport) down the road to the finish, and the success panel shows.
load Select_Level
frames 1
click Canvas/Modes/Missions
click Canvas/Levels/Panel/0
advance 5.1
expect scene Play_Game
frames 1
click Canvas/Objective/Go
expect position Cars/Car0 0 0.5 0 0.05
advance 1
expect near Cars/Car0 VehicleController speed 0 0.1

axis Vertical 1
advance 6
# well on the way and on the road's line, not yet at the finish (150 m)
expect position Cars/Car0 0 0.72 60 30
expect visible Canvas/WinBanner false
expect no-pref coins
advance 3.5
axis Vertical 0
# through the finish: slow motion, the finish bonus, and a second later the reward
advance 2
expect visible Canvas/WinBanner true
expect pref int coins 300
expect pref int Level 2
advance 4
expect visible Canvas/WinPanel true
expect visible Canvas/LosePanel false
# the player camera came down the road behind the car (it started at z = -10)
expect position "Main Camera" 0 3.2 230 120
expect no-log "): "
