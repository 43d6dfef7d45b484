# The game menu's remove-ads offer end to end: each press plays a rewarded
# video, each watched video raises "removeads_", and the eighth removes ads.
pref set int removeads_ 6
load GameMenu
frames 1
expect active Canvas/InAppRemove true

# The rewarded video is asked for 5 s after start-up and takes 1 s to load.
advance 6.2
expect log "Rewarded ad loaded with response : "
click Canvas/InAppRemove/Button
expect field Ads CallMyAds reward "RemoveAds"
expect ads-shown rewarded 1
# The network answers on its own thread by the next frame; the game hears it
# at the start of the frame after.
expect pref int removeads_ 6
frames 2
expect log "Rewarded ad granted a reward: 10 Reward"
expect pref int removeads_ 7
expect no-pref removeads
expect active Canvas/InAppRemove true

# The closed video made the controller load the next one.
expect log-count "Loading rewarded ad." 2
advance 1.1
click Canvas/InAppRemove/Button
frames 2
expect pref int removeads_ 8
expect pref int removeads 1
expect active Canvas/InAppRemove false
expect ads-shown rewarded 2

# From now on the menu's frame update keeps the offer switched off.
frames 1
expect interactable Canvas/InAppRemove/Button false
expect no-log "(ZandoriGame"
expect no-log "(CallMyAds)"
