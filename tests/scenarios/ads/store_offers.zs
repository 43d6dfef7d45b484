# The store panel's offers: unlocks report to the game menu's checks, and the
# coin packs pay their coins; the store's own pack counters stay as they are.
pref set int removeads_ 7
pref set int coins 40
pref set int Thousand_ 1
load GameMenu
frames 1
click Canvas/Shop
advance 6.2

click Canvas/ShopPanel/StoreRemoveAds/Button
frames 2
expect pref int removeads_ 8
expect pref int removeads 1
expect active Canvas/InAppRemove false
frames 1
expect active Canvas/ShopPanel/StoreRemoveAds false

advance 1.1
click Canvas/ShopPanel/Hundred
frames 2
expect pref int coins 140
advance 1.1
click Canvas/ShopPanel/Thousand
frames 2
expect pref int coins 1140
advance 1.1
click Canvas/ShopPanel/FiveThousand
frames 2
expect pref int coins 6140
expect pref int Thousand_ 1
expect no-pref FiveThousand_
expect ads-shown rewarded 4
expect no-log "(ZandoriGame"
