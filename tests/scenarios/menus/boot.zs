# From the splash to the game menu: five seconds of waiting, then the menu
# loads in the background, and the music manager comes along.
load Loading
frames 1
expect scene Loading
advance 4.9
expect scene Loading
advance 0.2
expect scene GameMenu
expect visible Music/MenuMusic true
expect visible Music/PlayMusic false
# A fresh install starts with the sound on.
expect pref string sound on
expect volume 1
expect active Canvas/SoundOn true
expect active Canvas/SoundOff false
# Every panel starts closed, and no play scene has left a banner to hide.
expect active Canvas/SettingsPanel false
expect active Canvas/ExitPanel false
expect active Canvas/ShopPanel false
expect active Canvas/LoadingScreen false
expect no-pref OneTimeBanner
expect timescale 1

# On to the car selection and, with the first car, to the level selection.
click Canvas/Play
expect active Canvas/LoadingScreen true
frames 5
expect scene Select_Player
expect visible Cars/Car0 true
click Canvas/Play
expect pref int selectedPlayer 0
advance 5.1
expect scene Select_Level

# No screen met bad scene data on the way.
expect no-log "(ZandoriGame"
expect no-log "(Loading)"
