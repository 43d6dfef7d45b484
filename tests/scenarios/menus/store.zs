# The store panel of the game menu: its own thresholds, what it checks on
# opening and what it keeps up to date every frame.
pref set int removeads_ 8
pref set int UnLockAllPlayers_ 5
load GameMenu
frames 1
# Opening: earned offers are disabled at once, but hidden only by the frame update.
click Canvas/Shop
expect active Canvas/ShopPanel true
expect interactable Canvas/ShopPanel/StoreRemoveAds/Button false
expect interactable Canvas/ShopPanel/StorePlayers/Button false
expect interactable Canvas/ShopPanel/StoreLevels/Button true
expect active Canvas/ShopPanel/StoreRemoveAds true
expect active Canvas/ShopPanel/StorePlayers true
frames 1
expect active Canvas/ShopPanel/StoreRemoveAds false
expect active Canvas/ShopPanel/StorePlayers false
expect active Canvas/ShopPanel/StoreLevels true
expect active Canvas/ShopPanel/StoreAll true

# No ads takes the all-cars offer away with it, whatever its own counter says.
pref clear
pref set int removeads_ 8
load GameMenu
frames 1
click Canvas/Shop
frames 1
expect active Canvas/ShopPanel/StoreRemoveAds false
expect active Canvas/ShopPanel/StorePlayers false

# A counter raised elsewhere while the store is open shows on the next frame.
pref clear
load GameMenu
frames 1
click Canvas/Shop
frames 1
expect active Canvas/ShopPanel/StoreLevels true
pref set int UnLockAlllevels_ 5
frames 1
expect active Canvas/ShopPanel/StoreLevels false
expect interactable Canvas/ShopPanel/StoreLevels/Button false
pref set int UnLockAll_ 8
frames 1
expect active Canvas/ShopPanel/StoreAll false
expect interactable Canvas/ShopPanel/StoreAll/Button false

# The coin-pack counters: the thousand pack rolls over at 2, the five-thousand at 3.
pref set int Thousand_ 2
pref set int FiveThousand_ 2
frames 1
expect pref int Thousand_ 0
expect pref int FiveThousand_ 2
pref set int FiveThousand_ 3
frames 1
expect pref int FiveThousand_ 0
# The packs grant nothing yet; at 2 the five-thousand pack resets its counter instead.
pref set int coins 40
pref set int FiveThousand_ 2
click Canvas/ShopPanel/FiveThousand
expect pref int FiveThousand_ 0
pref set int Thousand_ 1
click Canvas/ShopPanel/Thousand
expect pref int Thousand_ 1
click Canvas/ShopPanel/Hundred
expect pref int coins 40

# While the store is closed it keeps nothing up to date.
click Canvas/ShopPanel/Close
pref set int Thousand_ 2
frames 2
expect pref int Thousand_ 2

# The store's offers at and below their thresholds.
pref clear
load GameMenu
frames 1
click Canvas/Shop
pref set int removeads_ 7
click Canvas/ShopPanel/StoreRemoveAds/Button
expect no-pref removeads
pref set int removeads_ 8
call Canvas/ShopPanel ZandoriGame_Store removeAds
expect pref int removeads 1

pref set int UnLockAllPlayers_ 4
click Canvas/ShopPanel/StorePlayers/Button
expect no-pref UnlockedPlayer0
pref set int UnLockAllPlayers_ 5
call Canvas/ShopPanel ZandoriGame_Store unlockAllPlayers
expect pref string UnlockedPlayer0 Purchased
expect pref string UnlockedPlayer6 Purchased
expect no-pref UnlockedPlayer7

pref set int UnLockAlllevels_ 4
click Canvas/ShopPanel/StoreLevels/Button
expect no-pref Level
pref set int UnLockAlllevels_ 5
call Canvas/ShopPanel ZandoriGame_Store unlockAllLevels
expect pref int Level 25

pref clear
pref set int coins 1234
pref set int UnLockAll_ 7
click Canvas/ShopPanel/StoreAll/Button
expect no-pref Level
pref set int UnLockAll_ 8
call Canvas/ShopPanel ZandoriGame_Store unlockEverything
expect pref int Level 25
expect pref string UnlockedPlayer6 Purchased
expect no-pref UnlockedPlayer7
expect pref int coins 1234

expect no-log "(ZandoriGame"
