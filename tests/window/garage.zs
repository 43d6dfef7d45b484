# The car selection with the first car painted orange in the garage.
pref set int coins 1000
load Select_Player
frames 2
click Canvas/Customize
frames 1
click Canvas/Garage/Colors/Color3
click Canvas/Garage/BuyColor
frames 1
expect pref int coins 900
click Canvas/Garage/Purchased/Close
frames 1
screenshot garage.png
click Canvas/Garage/Back
frames 30
expect visible Canvas/Garage false
screenshot selection.png
