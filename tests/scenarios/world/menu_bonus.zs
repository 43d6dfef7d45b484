# The menu's free-coins button pays 100 coins and then rests for ten minutes
# of wall-clock time, across restarts of the game.
clock "2024-06-01 09:00:00"
pref set int coins 50
load GameMenu
frames 1
expect interactable Canvas/Bonus true
click Canvas/Bonus
expect pref int coins 150
expect pref string ButtonPressed "2024-06-01 09:00:00"
expect interactable Canvas/Bonus false
advance 599
expect interactable Canvas/Bonus false
advance 1.5
expect interactable Canvas/Bonus true

# Back at the menu 590 s after a press: ten seconds still to wait.
pref set string ButtonPressed "2024-06-01 09:00:00"
clock "2024-06-01 09:09:50"
load GameMenu
frames 1
expect interactable Canvas/Bonus false
advance 9.5
expect interactable Canvas/Bonus false
advance 1
expect interactable Canvas/Bonus true

# A press saved in the future (the phone's clock was put back): the rest of
# the wait runs from that time, longer than ten minutes.
pref set string ButtonPressed "2024-06-01 09:05:00"
clock "2024-06-01 09:00:00"
load GameMenu
frames 1
expect interactable Canvas/Bonus false
advance 899
expect interactable Canvas/Bonus false
advance 1.5
expect interactable Canvas/Bonus true

# A saved value that is no date at all: never pressed, with one warning.
pref set string ButtonPressed "last tuesday"
load GameMenu
frames 1
expect interactable Canvas/Bonus true
expect log-count "\"ButtonPressed\" holds" 1
click Canvas/Bonus
expect pref int coins 250
