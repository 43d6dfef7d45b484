# The game menu, reached from the boot screen as a player reaches it.
load Loading
advance 5.5
expect scene GameMenu
frames 2
screenshot menu.png
