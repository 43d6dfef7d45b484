# A fresh install plays the game from the boot screen to its first mission:
# menu, car, missions mode, level 1, and the mission's countdown running.
load Loading
frames 1
advance 4.9
expect scene Loading
advance 0.3
expect scene GameMenu
frames 1
expect visible Canvas/LoadingScreen false
expect visible Canvas/ShopPanel false
expect text Canvas/Currency/Coins "0"
expect text Canvas/Currency/Gems "0"
expect pref string sound on
# The music manager came with the boot screen and plays the menu music; the
# copy the menu carries removed itself.
expect visible Music/MenuMusic true
expect visible Music/GamePlayMusic false

# Restoring the sound setting clicks once; so does every button.
expect played button_click 1
click Canvas/Play
expect played button_click 2
expect visible Canvas/LoadingScreen true
frames 3
expect scene Select_Player
frames 1
# The first car is free and shown; every other car waits for a purchase.
expect visible Cars/Car0 true
expect visible Cars/Car1 false
expect visible Canvas/Prev false
expect visible Canvas/Next true
expect visible Canvas/Play true
expect visible Canvas/PriceTag false
click Canvas/Next
expect visible Cars/Car1 true
expect visible Canvas/Play false
expect visible Canvas/BuyCoins true
expect text Canvas/PriceTag/Price "500"
click Canvas/Prev
click Canvas/Play
expect pref int selectedPlayer 0
advance 4.9
expect scene Select_Player
advance 0.2
expect scene Select_Level

# The level screen opens on the modes; a fresh install opens only level 1.
frames 1
expect visible Canvas/Modes true
expect visible Canvas/Levels false
click Canvas/Modes/Missions
expect pref int Mode 1
expect visible Canvas/Levels/Panel true
expect interactable Canvas/Levels/Panel/0 true
expect interactable Canvas/Levels/Panel/1 false
expect active Canvas/Levels/Panel/1/Lock true
expect interactable Canvas/Levels/Panel/9 false
click Canvas/Levels/Panel/0
expect visible Canvas/Loading true
advance 4.9
expect scene Select_Level
advance 0.2
expect scene Play_Game
frames 1

# Level 1 is on, every other mission off; its one-minute countdown has ticked once.
expect visible Missions/Mission0 true
expect visible Missions/Mission1 false
expect visible Missions/Mission9 false
expect visible FreeRoam false
expect visible Canvas/Hud/Timer true
expect text Canvas/Hud/Timer/Time "00:59"
# The game waits under the briefing; its start button sets it going.
expect timescale 0
expect pref int OneTimeBanner 1
expect pref int Game 0
# The briefing's start button puts the chosen car on the mission's start.
expect visible Cars/Car0 false
click Canvas/Objective/Go
expect timescale 1
expect visible Canvas/Objective false
expect visible Cars/Car0 true
expect visible Cars/Car1 false
expect position Cars/Car0 0 0.5 0 0.05
advance 10
expect text Canvas/Hud/Timer/Time "00:49"
# The car rests on the road on its wheels: it does not fall through and respawn.
expect position Cars/Car0 0 0.72 0 0.1
expect visible Canvas/LosePanel false

# Pausing stops the countdown; resuming lets it run on.
expect ads-shown big-banner 3
click Canvas/Hud/Pause
expect timescale 0
expect visible Canvas/PausePanel true
expect visible AdsManager/Overlay true
advance 3.1
expect text Canvas/Hud/Timer/Time "00:49"
# The pause shows an interstitial after three real seconds, and the big
# banner while the pause panel is up.
expect ads-shown interstitial 1
expect visible AdsManager/Overlay false
expect ads-shown big-banner 4
click Canvas/PausePanel/Resume
expect timescale 1
advance 1
expect text Canvas/Hud/Timer/Time "00:48"
expect no-log "): "
