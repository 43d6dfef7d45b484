# The game menu's unlock offers, at and just below their thresholds. These
# scenes hold neither the ad facade nor the ad placement component, so an
# offer below its threshold does nothing (the videos are played in tests/scenarios/ads).
load GameMenu
frames 1
expect active Canvas/InAppRemove true
expect interactable Canvas/InAppRemove/Button true

# Remove ads: eight videos.
pref set int removeads_ 7
click Canvas/InAppRemove/Button
expect no-pref removeads
call Menu ZandoriGame_GameMenu Check_Remove_Ads
expect no-pref removeads
expect active Canvas/InAppRemove true
pref set int removeads_ 8
frames 1
expect interactable Canvas/InAppRemove/Button false
call Menu ZandoriGame_GameMenu Remove_Ads
expect pref int removeads 1
pref delete removeads
call Menu ZandoriGame_GameMenu Check_Remove_Ads
expect pref int removeads 1
expect active Canvas/InAppRemove false

# All cars: five videos. The reward check saves seven ids, the button ten.
pref set int UnLockAllPlayers_ 4
click Canvas/InAppPlayers/Button
call Menu ZandoriGame_GameMenu Check_UN_ALL_Players
expect no-pref UnlockedPlayer0
expect active Canvas/InAppPlayers true
pref set int UnLockAllPlayers_ 5
call Menu ZandoriGame_GameMenu Check_UN_ALL_Players
expect pref string UnlockedPlayer0 Purchased
expect pref string UnlockedPlayer6 Purchased
expect no-pref UnlockedPlayer7
expect active Canvas/InAppPlayers false
call Menu ZandoriGame_GameMenu UnLockAllPlayer
expect pref string UnlockedPlayer7 Purchased
expect pref string UnlockedPlayer9 Purchased
expect no-pref UnlockedPlayer10

# All levels: five videos on this screen.
pref set int UnLockAlllevels_ 4
click Canvas/InAppLevels/Button
call Menu ZandoriGame_GameMenu Check_un_levels
expect no-pref Level
expect active Canvas/InAppLevels true
pref set int UnLockAlllevels_ 5
click Canvas/InAppLevels/Button
expect pref int Level 25
pref delete Level
call Menu ZandoriGame_GameMenu Check_un_levels
expect pref int Level 25
expect active Canvas/InAppLevels false

# Everything: eight videos. The button grants levels and ten cars; the reward
# check also fills the other two counters and sets the balance to 5000.
pref clear
load GameMenu
frames 1
pref set int UnLockAll_ 7
pref set int coins 12000
click Canvas/UnlockAll
call Menu ZandoriGame_GameMenu CheckAll_
expect no-pref Level
expect no-pref UnlockedPlayer0
expect pref int coins 12000
expect interactable Canvas/UnlockAll true
pref set int UnLockAll_ 8
click Canvas/UnlockAll
expect pref int Level 25
expect pref string UnlockedPlayer9 Purchased
expect pref int coins 12000
pref clear
pref set int UnLockAll_ 8
pref set int coins 12000
call Menu ZandoriGame_GameMenu CheckAll_
expect pref int coins 5000
expect pref int UnLockAlllevels_ 5
expect pref int UnLockAllPlayers_ 5
expect pref int Level 25
expect pref string UnlockedPlayer6 Purchased
expect no-pref UnlockedPlayer7
expect interactable Canvas/UnlockAll false

# Eight videos for no ads already when the menu opens: the offer is gone and
# its button stays disabled.
pref set int removeads_ 8
load GameMenu
frames 1
expect active Canvas/InAppRemove false
expect interactable Canvas/InAppRemove/Button false
frames 3
expect interactable Canvas/InAppRemove/Button false

# No screen met bad scene data on the way.
expect no-log "(ZandoriGame"
