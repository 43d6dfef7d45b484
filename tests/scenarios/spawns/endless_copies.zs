# Content that copies itself for ever is stopped by the spawn limits: a frame
# makes at most 1000 copies and no hierarchy nests deeper than 128 levels. Each
# limit says so once, and the game goes on.

# A spawner whose template is its own object: every copy holds a spawner, each
# nested under the last, until the hierarchy is as deep as it may be.
load OwnObject
frames 1
expect log-count "the copy would nest 129 levels deep" 1
expect log-count "copies were made this frame" 0
frames 60
expect log-count "Cannot copy" 1
expect visible Spawner true

# Its ancestor: each copy of the tower nests two levels deeper.
load Ancestor
frames 1
expect log-count "levels deep, and a hierarchy has at most 128" 2
frames 10
expect log-count "Cannot copy" 2

# A prefab that spawns itself twice would double every step: the frame's
# copies run out first, and one error says so.
load Twice
frames 1
expect log-count "1000 copies were made this frame" 1
frames 30
expect log-count "1000 copies were made this frame" 1
expect scene Twice
