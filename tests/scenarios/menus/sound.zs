# The sound switch of the game menu, and the saved setting it restores.
load GameMenu
frames 1
# Fresh install: the setting is written as "on" at the first menu start.
expect pref string sound on
expect volume 1
expect active Canvas/SoundOn true
expect active Canvas/SoundOff false
expect played click 1

# The "on" icon turns the sound off, and the "off" icon back on.
click Canvas/SoundOn
expect volume 0
expect pref string sound off
expect active Canvas/SoundOn false
expect active Canvas/SoundOff true
expect played click 2
click Canvas/SoundOff
expect volume 1
expect pref string sound on
expect active Canvas/SoundOn true
expect active Canvas/SoundOff false

# Saved "off": the menu comes back silent.
pref set string sound off
load GameMenu
frames 1
expect volume 0
expect active Canvas/SoundOff true
expect active Canvas/SoundOn false

# A value the menu never writes changes nothing: the volume stays where it
# was, neither icon is shown and the setting is kept.
pref set string sound loud
load GameMenu
frames 1
expect volume 0
expect active Canvas/SoundOn false
expect active Canvas/SoundOff false
expect pref string sound loud

# No screen met bad scene data on the way.
expect no-log "(ZandoriGame"
