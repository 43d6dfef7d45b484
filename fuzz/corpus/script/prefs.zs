pref set int coins 250
pref set float MasterVolume 0.5
pref set string UnlockedPlayer3 "Purchased"
expect pref int coins 250
expect no-pref gems
set Canvas/Label Text color [1, 0, 0, 1]
expect field Canvas/Label Text text "a \"quoted\" text" # comment
