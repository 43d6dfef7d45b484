# The game menu's panels, links, back key and banner bookkeeping.
# Arriving from a paused play scene: the menu runs at full speed again.
timescale 0
pref set int OneTimeBanner 1
load GameMenu
expect active Canvas/SettingsPanel true
frames 1
expect timescale 1
# A play scene ran before: the flag is cleared for the next visit.
expect pref int OneTimeBanner 0
expect active Canvas/SettingsPanel false

click Canvas/Settings
expect active Canvas/SettingsPanel true
expect played click 2

# Links go to the device's opener; only web addresses are handed on.
click Canvas/Rate
expect log "Opened link https://example.com/zandori"
call Menu ZandoriGame_GameMenu openLink "file:///etc/passwd"
expect no-log "Opened link file"
expect log "Refused to open a link"

# The phone's back key, held, asks whether to quit.
expect active Canvas/ExitPanel false
key down Escape
frames 1
expect active Canvas/ExitPanel true
key up Escape
click Canvas/ExitPanel/No
expect active Canvas/ExitPanel false
frames 1
expect active Canvas/ExitPanel false

# The counters of the four offers are shown as they are saved.
pref set int removeads_ 3
pref set int UnLockAllPlayers_ 4
pref set int UnLockAlllevels_ 1
pref set int UnLockAll_ 7
frames 1
expect text Canvas/RemoveText "3"
expect text Canvas/PlayersText "4"
expect text Canvas/LevelsText "1"
expect text Canvas/AllText "7"

# No screen met bad scene data on the way.
expect no-log "(ZandoriGame"
