# The game menu's other unlock offers through watched videos: all cars at five,
# everything at eight; the levels offer counts for the level selection only.
pref set int UnLockAllPlayers_ 4
pref set int UnLockAlllevels_ 3
pref set int UnLockAll_ 7
pref set int coins 12000
load GameMenu
frames 1
advance 6.2

# All cars: the fifth video saves seven cars and takes the offer away.
click Canvas/InAppPlayers/Button
frames 2
expect pref int UnLockAllPlayers_ 5
expect pref string UnlockedPlayer0 Purchased
expect pref string UnlockedPlayer6 Purchased
expect no-pref UnlockedPlayer7
expect active Canvas/InAppPlayers false

# All levels from this screen: the counter moves, but the game menu is not the
# screen the reward reports to, so its offer stays and no level opens.
advance 1.1
click Canvas/InAppLevels/Button
frames 2
expect pref int UnLockAlllevels_ 4
expect no-pref Level
expect active Canvas/InAppLevels true

# Everything: the eighth video opens every level and car and sets the balance.
advance 1.1
click Canvas/UnlockAll
frames 2
expect pref int UnLockAll_ 8
expect pref int Level 25
expect pref int coins 5000
expect pref int UnLockAlllevels_ 5
expect interactable Canvas/UnlockAll false

expect ads-shown rewarded 3
expect no-log "(ZandoriGame"
