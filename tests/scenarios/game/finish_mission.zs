# Driving into the finish of level 1: slow motion and the finish bonus at once,
# the mission's reward and the next level one second later, the success panel
# three seconds after that; then the double offer and the next level.
load Select_Level
frames 1
click Canvas/Modes/Missions
click Canvas/Levels/Panel/0
advance 5.1
expect scene Play_Game
frames 1
click Canvas/Objective/Go
advance 2
expect no-pref coins

move Cars/Car0 0 1 150
frames 2
expect timescale 0.6
expect pref int coins 200
expect text Canvas/Hud/Coins "200"
expect visible Missions/Mission0/Finish/Arrow false
expect visible Missions/Mission0/Finish/Gate false
expect visible Canvas/WinBanner false
# One second of game time at 0.6 is about 1.67 s of real time.
advance 1.7
expect timescale 1
expect visible Canvas/WinBanner true
expect pref int coins 300
expect pref int Level 2
expect text Canvas/WinPanel/CoinLine/Amount "100"
# No gems in this mission: the gem line is hidden.
expect active Canvas/WinPanel/GemLine false
expect no-pref gems
expect visible Canvas/Hud/Pause false
expect visible Canvas/WinPanel false
advance 3.1
expect visible Canvas/WinBanner false
expect visible Canvas/WinPanel true

click Canvas/WinPanel/DoubleOffer
expect text Canvas/WinPanel/CoinLine/Amount "200"
expect pref int coins 400
expect active Canvas/WinPanel/DoubleOffer false
# The countdown keeps ticking after a success, but it never fails a won mission's panel.
advance 60
expect visible Canvas/WinPanel true
expect visible Canvas/LosePanel false

# Next plays level 2: its own route and its 1:30 countdown.
click Canvas/WinPanel/Next
expect visible Canvas/Loading true
frames 3
expect scene Play_Game
frames 1
expect visible Missions/Mission1 true
expect visible Missions/Mission0 false
expect text Canvas/Hud/Timer/Time "01:29"
click Canvas/Objective/Go
expect position Cars/Car0 300 0.5 0 0.05

# The level screen now opens level 2 as well, and only that.
load Select_Level
frames 1
click Canvas/Modes/Missions
expect interactable Canvas/Levels/Panel/1 true
expect interactable Canvas/Levels/Panel/2 false
expect no-log "): "
