# A walk through the menus.
load GameMenu
frames 2
click Canvas/Play
advance 5.5
expect scene Select_Player
expect text Canvas/Coins "0"
