# The car screen's unlock-all offer: it gives up from three videos on, and the
# third video's reward check unlocks the first seven cars.

# Two videos so far: the offer stands; below five its button grants nothing.
pref set int UnLockAllPlayers_ 2
load Select_Player
frames 1
expect active Canvas/UnlockAllPanel true
expect interactable Canvas/UnlockAll true
expect text Canvas/AdCount "2"
click Canvas/UnlockAll
expect no-pref UnlockedPlayer0
call Selector ZandoriGameStudio_SelectPlayers Check_UN_ALL_Players
expect no-pref UnlockedPlayer0
expect active Canvas/UnlockAllPanel true

# The third video comes in while the screen is open, with car 1 shown locked.
click Canvas/Next
pref set int UnLockAllPlayers_ 3
call Selector ZandoriGameStudio_SelectPlayers Check_UN_ALL_Players
expect pref string UnlockedPlayer0 Purchased
expect pref string UnlockedPlayer6 Purchased
expect no-pref UnlockedPlayer7
expect active Canvas/UnlockAllPanel false
expect interactable Canvas/UnlockAll false
# The shown car keeps its locked look until the player moves on.
expect active Canvas/Play false
frames 1
expect text Canvas/AdCount "3"
click Canvas/Next
expect active Canvas/Play true
click Canvas/Prev
expect active Canvas/Play true

# Three videos already (say, watched from the game menu) when the screen
# opens: the offer is hidden and disabled, and no car is unlocked for them.
pref clear
pref set int UnLockAllPlayers_ 3
load Select_Player
frames 1
expect active Canvas/UnlockAllPanel false
expect interactable Canvas/UnlockAll false
expect no-pref UnlockedPlayer0

# At five the operation itself grants ids 0 to 9 without a video.
pref set int UnLockAllPlayers_ 5
call Selector ZandoriGameStudio_SelectPlayers UnLockAllPlayer
expect pref string UnlockedPlayer7 Purchased
expect pref string UnlockedPlayer9 Purchased
expect no-pref UnlockedPlayer10

expect no-log "(ZandoriGame"
