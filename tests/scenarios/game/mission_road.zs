# What lies on the mission routes: checkpoints that catch a falling car,
# coins, clocks that extend the time attack, and a rival that can win the race.
pref set int Level 10
load Select_Level
frames 1
click Canvas/Modes/Missions
expect interactable Canvas/Levels/Panel/9 true
click Canvas/Levels/Panel/0
advance 5.1
click Canvas/Objective/Go
frames 1

# Falling off before any checkpoint puts the car at the world's origin; after
# one, on that checkpoint, at rest on the road.
move Cars/Car0 0 -20 10
frames 2
expect position Cars/Car0 0 0 0 0.6
move Cars/Car0 0 1 75
frames 2
move Cars/Car0 0 -20 60
velocity Cars/Car0 0 -5 10
frames 2
expect position Cars/Car0 0 1 75 0.1
advance 1
expect position Cars/Car0 0 0.72 75 0.1
# The respawn button does the same on demand.
move Cars/Car0 20 0.5 20
frames 1
click Canvas/Hud/Respawn
frames 1
expect position Cars/Car0 0 1 75 0.1

# Level 3: coins pay 30 each and count on the coin bar.
load Select_Level
frames 1
click Canvas/Modes/Missions
click Canvas/Levels/Panel/2
advance 5.1
click Canvas/Objective/Go
frames 1
expect text Canvas/Hud/CoinBar "0"
move Cars/Car0 600 1 20
frames 2
move Cars/Car0 600 1 45
frames 2
expect pref int coins 60
expect text Canvas/Hud/CoinBar "2"
expect visible Missions/Mission2/Coins/Coin0 false
advance 1.2
expect no-log "): "

# Level 4: a time attack; each clock pays 20 coins and adds time.
load Select_Level
frames 1
click Canvas/Modes/Missions
click Canvas/Levels/Panel/3
advance 5.1
expect visible Canvas/Hud/Timer false
expect visible Missions/Mission3/TimeAttack true
click Canvas/Objective/Go
advance 5
move Cars/Car0 900 1 80
frames 2
expect pref int coins 80
expect text Missions/Mission3/TimeAttack/Notice "+12 Time"
expect text Missions/Mission3/TimeAttack/Count "1"
expect visible Missions/Mission3/Clock0/Halo false
advance 1.1
expect text Missions/Mission3/TimeAttack/Notice ""
expect text Missions/Mission3/TimeAttack/Time "50.9"
# The clock comes back 10 s later and pays again when driven through again.
move Cars/Car0 890 0.5 120
advance 10
move Cars/Car0 900 1 80
frames 2
expect pref int coins 100
expect text Missions/Mission3/TimeAttack/Count "2"
# Without more clocks the attack runs out after 45 + 24 s.
move Cars/Car0 890 0.5 120
advance 54
expect visible Canvas/TimeUp true
click Canvas/TimeUp/Retry
frames 3
expect scene Play_Game

# Level 7: the rival drives to the finish on its own; once it is there, the
# player's arrival wins nothing.
load Select_Level
frames 1
click Canvas/Modes/Missions
click Canvas/Levels/Panel/6
advance 5.1
click Canvas/Objective/Go
advance 30
expect visible Canvas/RivalWon false
advance 40
expect visible Canvas/RivalWon true
move Cars/Car0 1800 1 400
advance 6
expect timescale 1
expect visible Canvas/WinBanner false
expect visible Canvas/WinPanel false
expect pref int Level 10
expect no-log "): "
