# `start mission` plays a level as the level screen would have started it: the
# missions mode saved, the level chosen, the play scene running at once.
pref set int Mode 2
start mission 1
expect scene Play_Game
expect pref int Mode 1
expect pref int playMode 1
frames 1
expect active Missions/Mission1 true
expect active Missions/Mission0 false
expect active FreeRoam false
expect visible Canvas/Hud/Timer true
# Another level, in the scene named: an untimed mission hides the clock.
start mission 2 Play_Game
frames 1
expect active Missions/Mission2 true
expect active Missions/Mission1 false
expect visible Canvas/Hud/Timer false
