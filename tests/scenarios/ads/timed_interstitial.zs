# The game menu's simple interstitial: an overlay for 3 s, then the ad; every
# interstitial's revenue report performs the facade's last reward again.
ads paid 50 USD
pref set int removeads_ 6
load GameMenu
frames 1
advance 4.5
expect log "Interstitial ad loaded with response : "
call Menu ZandoriGame_GameMenu ShowSimpleInt
expect active AdsManager/Overlay true
expect active AdsManager/Overlay/Content true
advance 2.9
expect ads-shown interstitial 0
advance 0.2
expect active AdsManager/Overlay false
expect ads-shown interstitial 1
frames 2
expect log "Interstitial ad paid 50 USD."
# No reward was asked for on this facade yet: nothing counted.
expect pref int removeads_ 6

# A remove-ads video, then an interstitial: the video counts once and the
# interstitial's revenue counts it again.
advance 2
click Canvas/InAppRemove/Button
frames 2
expect pref int removeads_ 7
expect log "Rewarded ad paid 50 USD."
call Menu ZandoriGame_GameMenu ShowSimpleInt
advance 3.1
frames 2
expect ads-shown interstitial 2
expect pref int removeads_ 8
expect active Canvas/InAppRemove false

# With ads removed the overlay no longer comes up.
call Menu ZandoriGame_GameMenu ShowSimpleInt
expect active AdsManager/Overlay false
advance 4
expect ads-shown interstitial 2
