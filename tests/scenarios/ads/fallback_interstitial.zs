# With the rewarded video shown and its successor not in yet, the rewarded
# interstitial plays instead and its reward counts the same.
load GameMenu
frames 1
advance 6.2
click Canvas/InAppPlayers/Button
frames 2
expect pref int UnLockAllPlayers_ 1
click Canvas/InAppPlayers/Button
expect ads-shown rewarded 1
expect ads-shown rewarded-interstitial 1
frames 2
expect log "Rewarded interstitial ad rewarded : 10"
expect pref int UnLockAllPlayers_ 2
