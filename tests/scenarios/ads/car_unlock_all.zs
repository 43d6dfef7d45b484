# The car selection's unlock-all offer: its rewarded video reports back to the
# car selection, which unlocks seven cars from three videos on.
pref set int UnLockAllPlayers_ 2
load Select_Player
frames 1
advance 6.2
expect active Canvas/UnlockAllPanel true
click Canvas/UnlockAll
expect field Ads CallMyAds reward "UnLockAllPlayersAds_PlayerSeceltion"
frames 2
expect pref int UnLockAllPlayers_ 3
expect pref string UnlockedPlayer0 Purchased
expect pref string UnlockedPlayer6 Purchased
expect no-pref UnlockedPlayer7
expect active Canvas/UnlockAllPanel false
expect interactable Canvas/UnlockAll false
frames 1
expect text Canvas/AdCount "3"
expect ads-shown rewarded 1
expect no-log "(ZandoriGameStudio"
