# From the splash screen to a started mission: boot, the game menu, the first
# car, the missions mode and its first level, headless.
load Loading
frames 1
advance 5.1
expect scene GameMenu
expect visible Music/MenuMusic true

# The menu's play button: the car selection.
click Canvas/Play
expect active Canvas/LoadingScreen true
frames 5
expect scene Select_Player
expect visible Cars/Car0 true

# The first car: saved at once, the level selection five seconds later.
click Canvas/Play
expect pref int selectedPlayer 0
advance 5.1
expect scene Select_Level
frames 1
expect active Canvas/Modes true
expect interactable Canvas/Levels/Panel/0 true
expect interactable Canvas/Levels/Panel/1 false

# The missions mode and its first level.
click Canvas/Modes/Missions
expect pref int Mode 1
expect active Canvas/Levels true
click Canvas/Levels/Panel/0
expect active Canvas/Loading true
advance 5.1
expect scene Play_Game

# The mission is running: its objects are up, its countdown ticks from 1:30,
# and the objective card's button puts the car on the mission's start.
frames 1
expect visible Missions/Mission0 true
expect visible Missions/Mission1 false
expect visible FreeRoam false
expect visible Canvas/Timer true
expect text Canvas/Timer/Time "01:29"
expect timescale 1
expect pref int OneTimeBanner 1
expect visible Music/MenuMusic true
click Canvas/Objective/Go
expect visible Cars/Car0 true
expect visible Cars/Car1 false
expect position Cars/Car0 0 0.5 20
advance 1
expect text Canvas/Timer/Time "01:28"

# Nothing on the way met bad scene data.
expect no-log "(ZandoriGame"
expect no-log "(Loading)"
