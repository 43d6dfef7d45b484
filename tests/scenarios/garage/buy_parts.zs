# Tyres, spoilers and decals for car id 7 (the second car): each with 99
# coins (refused) and then 100 (bought), the labels after purchase, and the
# keys made of the kind, the digit 7 and the item index.
pref set string UnlockedPlayer7 Purchased
pref set int coins 99
load Select_Player
frames 1
click Canvas/Next
expect active Cars/Car1 true
click Canvas/Customize

# Tyre set 2.
click Canvas/Garage/TyreView
expect active Canvas/Garage/Tyres true
click Canvas/Garage/Tyres/Tyre2
expect active Cars/Car1/WheelFL/Tyre2 true
expect active Cars/Car1/WheelRR/Tyre2 true
expect active Cars/Car1/WheelFL/Tyre0 false
expect active Canvas/Garage/BuyTyres true
expect no-pref PlayerTyres7
click Canvas/Garage/BuyTyres
expect active Canvas/Garage/NoCash true
expect pref int coins 99
expect no-pref tyrePurchased72
expect no-pref PlayerTyres7
deactivate Canvas/Garage/NoCash
pref set int coins 100
click Canvas/Garage/BuyTyres
expect pref int coins 0
expect pref int tyrePurchased72 2
expect pref int PlayerTyres7 2
expect text Canvas/Garage/Tyres/Tyre2/Label "Purchased"
expect text Canvas/Garage/Tyres/Tyre1/Label "Price:100"
expect active Canvas/Garage/BuyTyres false
expect active Canvas/Garage/Purchased true
expect active Cars/Car1/WheelRR/Tyre2 true
deactivate Canvas/Garage/Purchased

# Spoiler 1.
pref set int coins 99
click Canvas/Garage/SpoilerView
click Canvas/Garage/Spoilers/Spoiler1
expect active Cars/Car1/Spoilers/Spoiler1 true
expect active Cars/Car1/Spoilers/Spoiler0 false
expect active Canvas/Garage/BuySpoiler true
click Canvas/Garage/BuySpoiler
expect active Canvas/Garage/NoCash true
expect active Canvas/Garage/Purchased false
expect pref int coins 99
expect no-pref spoilerPurchased71
expect no-pref PlayerSpoilers7
deactivate Canvas/Garage/NoCash
pref set int coins 100
click Canvas/Garage/BuySpoiler
expect pref int coins 0
expect pref int spoilerPurchased71 2
expect pref int PlayerSpoilers7 1
expect text Canvas/Garage/Spoilers/Spoiler1/Label "Purchased"
expect text Canvas/Garage/Spoilers/Spoiler2/Label "Price:100"
expect active Canvas/Garage/BuySpoiler false
expect active Canvas/Garage/Purchased true
deactivate Canvas/Garage/Purchased

# Decal 2.
pref set int coins 99
click Canvas/Garage/DecalView
click Canvas/Garage/Decals/Decal2
expect active Cars/Car1/Decals/Decal2 true
expect active Canvas/Garage/BuyDecals true
click Canvas/Garage/BuyDecals
expect active Canvas/Garage/NoCash true
expect pref int coins 99
expect no-pref decalsPurchased72
expect no-pref PlayerDecals7
deactivate Canvas/Garage/NoCash
pref set int coins 100
click Canvas/Garage/BuyDecals
expect pref int coins 0
expect pref int decalsPurchased72 2
expect pref int PlayerDecals7 2
expect text Canvas/Garage/Decals/Decal2/Label "Purchased"
expect active Canvas/Garage/BuyDecals false
expect active Canvas/Garage/Purchased true

# The first car (id 0) owns none of it.
click Canvas/Garage/Back
click Canvas/Prev
click Canvas/Customize
expect text Canvas/Garage/Tyres/Tyre2/Label "Price:100"
expect text Canvas/Garage/Spoilers/Spoiler1/Label "Price:100"
expect text Canvas/Garage/Decals/Decal2/Label "Price:100"

expect no-log "(ZandoriGame"
