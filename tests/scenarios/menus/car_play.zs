# Play saves the shown car at once and loads the next screen five seconds
# later; back returns to the menu the same way.
pref set string UnlockedPlayer2 Purchased
load Select_Player
frames 1
click Canvas/Next
click Canvas/Next
click Canvas/Play
expect pref int selectedPlayer 2
expect active Canvas/LoadingScreen true
advance 4.9
expect scene Select_Player
advance 0.2
expect scene Select_Level

load Select_Player
frames 1
click Canvas/Back
expect active Canvas/LoadingScreen true
advance 4.9
expect scene Select_Player
advance 0.2
expect scene GameMenu

expect no-log "(ZandoriGame"
