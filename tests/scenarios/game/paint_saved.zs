# A game started afresh, with only the save to say what was bought: the car
# selection paints every car in its saved colour as it starts, the garage still
# closed, whichever car is shown, and the play scene's car keeps it. A saved
# choice that was never bought shows the car's own colour.
pref set int PlayerColor0playerStats 3
pref set int colorPurchased03 2
pref set int PlayerColor1playerStats 4
pref set int colorPurchased14 2
pref set int PlayerColor2playerStats 5
load Select_Player
frames 1
expect visible Canvas/Garage false
expect visible Cars/Car1 false
expect material Car0Body 0.9 0.45 0.05 1
expect material Car0Trim 0.9 0.45 0.05 1
expect material Car1Body 0.5 0.1 0.7 1
expect material Car2Body 0.95 0.75 0.1 1
expect log-count "the saved paint 5 under \"PlayerColor2playerStats\" was never bought" 1
expect material Car3Body 0.1 0.7 0.3 1
click Canvas/Play
advance 5.1
expect scene Select_Level
pref set int Mode 1
load Play_Game
frames 1
expect material Car0Body 0.9 0.45 0.05 1
expect material Car1Body 0.5 0.1 0.7 1
