# The banners: the top banner loads 1 s after each facade start-up, the big
# banner is asked for at once. The game menu takes down the big banner as it
# starts; the car selection's play shows it and its level start destroys it.
load GameMenu
frames 1
advance 2.2
expect ads-shown banner 1
expect ads-shown big-banner 0
expect log "Banner view loaded an ad with response : "

load Select_Player
frames 1
advance 2.2
expect ads-shown banner 2
expect ads-shown big-banner 1
click Canvas/Play
advance 1.2
expect ads-shown big-banner 2
advance 4
expect scene Select_Level
advance 2.2
expect ads-shown big-banner 3
expect ads-shown banner 3

# Ads removed: neither banner is asked for.
pref set int removeads 1
load GameMenu
frames 1
advance 3
expect ads-shown banner 3
expect ads-shown big-banner 3
expect log-count "Loading banner ad." 3
