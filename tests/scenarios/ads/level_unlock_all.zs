# The level selection's unlock-all offer: the third watched video opens every
# level and moves on to the handler scene.
pref set int UnLockAlllevels_ 1
load Select_Level
frames 1
advance 6.2

# The second video only raises the counter.
click Canvas/Offer/Button
frames 2
expect pref int UnLockAlllevels_ 2
expect no-pref Level
expect active Canvas/Offer true
frames 1
expect text Canvas/Offer/Count "2"

# The third grants.
advance 1.1
click Canvas/Offer/Button
expect field Ads CallMyAds reward "UnLockAlllevelsAds_levelselection"
frames 2
expect pref int UnLockAlllevels_ 3
expect pref int Level 25
# The check asked for the handler scene, which is running by the end of that frame.
expect scene Zandori_Game_Handler
expect ads-shown rewarded 2
expect no-log "(ZandoriGame_MissionSelectionData)"
