# The play scene's ads: pausing asks for the pause interstitial, which still
# comes 3 real seconds later with the game stopped; the failure dialogue asks
# for the simple one.
pref set int Mode 1
load Play_Game
frames 1
advance 4.5
expect log "Interstitial ad loaded with response : "

click Canvas/PauseButton
expect timescale 0
expect active AdsManager/Overlay true
advance 2.9
expect ads-shown interstitial 0
advance 0.2
expect ads-shown interstitial 1
expect active AdsManager/Overlay false
expect timescale 0
click Canvas/PausePanel/Resume
advance 1.2

# The countdown runs out: the overlay covers the 3 s before the failure panel.
advance 5
expect active Canvas/LoseBanner true
expect active AdsManager/Overlay true
advance 3.1
expect active AdsManager/Overlay false
expect ads-shown interstitial 2
expect no-log "(ZandoriGameStudio_GameManger)"
expect no-log "(adsManager)"
