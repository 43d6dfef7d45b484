# Without fill no video loads: an offer logs "Video Is Not Ready" and no
# counter moves; the player sees nothing.
ads fill off
load GameMenu
frames 1
advance 6.2
expect log "Rewarded ad failed to load an ad with error : No fill"
expect log "Rewarded interstitial ad failed to load an ad with error : No fill"
click Canvas/InAppRemove/Button
frames 3
expect log-count "Video Is Not Ready" 1
expect no-pref removeads_
expect ads-shown rewarded 0
expect ads-shown rewarded-interstitial 0
# A failed load is not retried by itself.
advance 5
expect log-count "Loading rewarded ad." 1

# A longer latency: at 6.2 s the video is still on its way.
ads fill on
ads latency 3
load GameMenu
frames 1
advance 6.2
click Canvas/InAppRemove/Button
expect log-count "Video Is Not Ready" 2
advance 2.1
click Canvas/InAppRemove/Button
frames 2
expect pref int removeads_ 1
