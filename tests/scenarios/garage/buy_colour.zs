# Buying a colour: 99 coins are not enough, 100 are.
pref set int coins 99
load Select_Player
frames 1
click Canvas/Customize
click Canvas/Garage/Colors/Color3
expect active Canvas/Garage/BuyColor true

click Canvas/Garage/BuyColor
expect active Canvas/Garage/NoCash true
expect active Canvas/Garage/Purchased false
expect active Canvas/Garage/BuyColor true
expect pref int coins 99
expect no-pref colorPurchased03
expect no-pref PlayerColor0playerStats
expect text Canvas/Garage/Colors/Color3/Label "Price:100"
# Still only a preview.
expect material Car0Body 0 1 0 1

# The scene closes the notice; now the coins suffice.
deactivate Canvas/Garage/NoCash
pref set int coins 100
click Canvas/Garage/BuyColor
expect pref int coins 0
expect pref int colorPurchased03 2
expect pref int PlayerColor0playerStats 3
expect text Canvas/Garage/Colors/Color3/Label "Purchased"
expect text Canvas/Garage/Colors/Color1/Label "Price:100"
expect active Canvas/Garage/BuyColor false
expect active Canvas/Garage/Purchased true
expect active Canvas/Garage/NoCash false
expect material Car0Body 0 1 0 1

# Leaving keeps the bought paint; coming back, the label still says so.
click Canvas/Garage/Back
expect material Car0Body 0 1 0 1
expect material Car0Trim 0 1 0 1
click Canvas/Customize
expect text Canvas/Garage/Colors/Color3/Label "Purchased"
# Choosing it again needs no purchase.
click Canvas/Garage/Colors/Color3
expect active Canvas/Garage/BuyColor false

expect no-log "(ZandoriGame"
