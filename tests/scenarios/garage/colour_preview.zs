# Paint on a car that already owns colour 2: labels on opening, choosing a
# bought colour saves it, an unbought one is only previewed, and leaving puts
# the saved colour back on every material of the car.
pref set int colorPurchased02 2
pref set int coins 500
load Select_Player
frames 1
click Canvas/Customize
expect active Canvas/Garage true
expect played click 1

# The swatch of colour 0 is the car's own paint.
expect field Canvas/Garage/Swatch Image color [0.8, 0.1, 0.1, 1]
expect active Canvas/Garage/Colors true
expect active Canvas/Garage/Tyres false
expect active Canvas/Garage/BuyColor false
expect active Canvas/Garage/BuyTyres false
expect text Canvas/Garage/Colors/Color1/Label "Price:100"
expect text Canvas/Garage/Colors/Color2/Label "Purchased"
expect text Canvas/Garage/Colors/Color3/Label "Price:100"
expect text Canvas/Garage/Tyres/Tyre1/Label "Price:100"
expect text Canvas/Garage/Spoilers/Spoiler2/Label "Price:100"
expect text Canvas/Garage/Decals/Decal1/Label "Price:100"

# A bought colour: shown and saved, no buy button.
click Canvas/Garage/Colors/Color2
expect played click 2
expect material Car0Body 1 1 0 1
expect material Car0Trim 1 1 0 1
expect active Canvas/Garage/BuyColor false
expect pref int PlayerColor0playerStats 2

# An unbought colour: previewed on every material of the car, and on every
# renderer sharing them; nothing saved, the buy button comes up.
click Canvas/Garage/Colors/Color3
expect material Car0Body 0 1 0 1
expect material Car0Trim 0 1 0 1
expect active Canvas/Garage/BuyColor true
expect pref int PlayerColor0playerStats 2
expect no-pref colorPurchased03
expect field Showroom/Poster Renderer materials ["Car0Body"]
# The other car's paint is its own.
expect material Car1Body 0.1 0.2 0.9 1

# Leaving without buying: the saved colour comes back.
click Canvas/Garage/Back
expect played click 4
expect active Canvas/Garage false
expect material Car0Body 1 1 0 1
expect material Car0Trim 1 1 0 1
expect no-pref colorPurchased03
expect pref int coins 500

expect no-log "(ZandoriGame"
