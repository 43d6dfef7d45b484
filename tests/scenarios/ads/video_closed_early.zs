# A video closed before its end earns nothing; the next one is loaded and,
# watched to the end, counts.
ads watch early
load GameMenu
frames 1
advance 6.2
click Canvas/InAppPlayers/Button
frames 2
expect no-pref UnLockAllPlayers_
expect no-log "granted a reward"
expect log "Rewarded ad full screen content closed."
advance 1.1
ads watch full
click Canvas/InAppPlayers/Button
frames 2
expect pref int UnLockAllPlayers_ 1
expect ads-shown rewarded 2
