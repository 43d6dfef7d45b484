# The offer to unlock every level: three watched videos unlock, five take
# the offer off the screen.

# Two videos: the offer is up, its counter shows 2, and pressing it unlocks
# nothing (this scene has no ad facade to play a video).
pref set int UnLockAlllevels_ 2
load Select_Level
frames 1
expect active Canvas/Offer true
expect interactable Canvas/Offer/Button true
expect text Canvas/Offer/Count "2"
click Canvas/Offer/Button
expect no-pref Level
expect interactable Canvas/Offer/Button true

# A reward bringing the counter from 2 to 3 while the screen is open: every
# level opens and the handler scene loads.
pref set int UnLockAlllevels_ 3
frames 1
expect text Canvas/Offer/Count "3"
call Screen ZandoriGame_MissionSelectionData Check_un_levels
expect pref int Level 25
expect active Canvas/Offer false
expect interactable Canvas/Offer/Button false
frames 1
expect scene Zandori_Game_Handler

# From 1 to 2 only the counter changes.
pref delete Level
pref set int UnLockAlllevels_ 1
load Select_Level
frames 1
pref set int UnLockAlllevels_ 2
call Screen ZandoriGame_MissionSelectionData Check_un_levels
expect no-pref Level
expect active Canvas/Offer true
frames 1
expect text Canvas/Offer/Count "2"
expect scene Select_Level

# Three or four on opening: the offer stays, and pressing it unlocks every
# level at once and switches the button off; the screen stays as it is.
pref set int UnLockAlllevels_ 4
load Select_Level
frames 1
expect active Canvas/Offer true
expect interactable Canvas/Offer/Button true
click Canvas/Offer/Button
expect pref int Level 25
expect interactable Canvas/Offer/Button false
expect active Canvas/Offer true
expect interactable Canvas/Levels/Panel/1 false
frames 1
expect scene Select_Level
# Opened again, the levels are open.
load Select_Level
frames 1
expect interactable Canvas/Levels/Panel/5 true

# Five or more: the offer is gone.
pref set int UnLockAlllevels_ 5
load Select_Level
frames 1
expect active Canvas/Offer false
expect interactable Canvas/Offer/Button false
expect text Canvas/Offer/Count "5"
expect no-log "(ZandoriGame_MissionSelectionData)"
