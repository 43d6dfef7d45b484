# Item 0 of each kind is the car's own: choosing it saves 0 with no coins and
# no purchase. A saved spoiler 0 or decal 0 is then shown at every activation,
# where before the car had none.
pref set int coins 50
load Select_Player
frames 1
expect active Cars/Car0/Spoilers/Spoiler0 false
expect active Cars/Car0/Decals/Decal0 false
click Canvas/Customize

# Preview another colour first, then go back to the car's own.
click Canvas/Garage/Colors/Color1
expect active Canvas/Garage/BuyColor true
click Canvas/Garage/Colors/Color0
expect active Canvas/Garage/BuyColor false
expect pref int PlayerColor0playerStats 0
expect material Car0Body 0.8 0.1 0.1 1

click Canvas/Garage/TyreView
click Canvas/Garage/Tyres/Tyre1
expect active Canvas/Garage/BuyTyres true
click Canvas/Garage/Tyres/Tyre0
expect active Canvas/Garage/BuyTyres false
expect pref int PlayerTyres0 0
expect active Cars/Car0/WheelFL/Tyre0 true
expect active Cars/Car0/WheelFL/Tyre1 false

click Canvas/Garage/SpoilerView
click Canvas/Garage/Spoilers/Spoiler0
expect active Canvas/Garage/BuySpoiler false
expect pref int PlayerSpoilers0 0
expect active Cars/Car0/Spoilers/Spoiler0 true

click Canvas/Garage/DecalView
click Canvas/Garage/Decals/Decal0
expect active Canvas/Garage/BuyDecals false
expect pref int PlayerDecals0 0
expect active Cars/Car0/Decals/Decal0 true

# Nothing was bought and nothing was paid.
expect pref int coins 50
expect no-pref colorPurchased00
expect no-pref tyrePurchased00
expect no-pref spoilerPurchased00
expect no-pref decalsPurchased00
expect active Canvas/Garage/Purchased false
expect active Canvas/Garage/NoCash false

# Away to the other car and back: spoiler 0 and decal 0 are now part of it.
click Canvas/Garage/Back
click Canvas/Next
click Canvas/Prev
expect active Cars/Car0/Spoilers/Spoiler0 true
expect active Cars/Car0/Spoilers/Spoiler1 false
expect active Cars/Car0/Decals/Decal0 true

expect no-log "(ZandoriGame"
