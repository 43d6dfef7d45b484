# A car shows what is saved for it whenever it is activated: on the selection
# screen after the garage and after browsing, and in a play scene.
pref set int coins 300
load Select_Player
frames 1
click Canvas/Customize
click Canvas/Garage/TyreView
click Canvas/Garage/Tyres/Tyre1
click Canvas/Garage/BuyTyres
click Canvas/Garage/SpoilerView
click Canvas/Garage/Spoilers/Spoiler2
click Canvas/Garage/BuySpoiler
click Canvas/Garage/DecalView
click Canvas/Garage/Decals/Decal1
click Canvas/Garage/BuyDecals
expect pref int coins 0

# Unbought previews of each kind, then leave: the car goes back to what it owns.
click Canvas/Garage/TyreView
click Canvas/Garage/Tyres/Tyre2
click Canvas/Garage/SpoilerView
click Canvas/Garage/Spoilers/Spoiler1
click Canvas/Garage/DecalView
click Canvas/Garage/Decals/Decal2
expect active Cars/Car0/WheelFL/Tyre2 true
expect active Cars/Car0/Spoilers/Spoiler1 true
click Canvas/Garage/Back
expect active Cars/Car0/WheelFL/Tyre1 true
expect active Cars/Car0/WheelRR/Tyre1 true
expect active Cars/Car0/WheelFL/Tyre2 false
expect active Cars/Car0/Spoilers/Spoiler2 true
expect active Cars/Car0/Spoilers/Spoiler1 false
expect active Cars/Car0/Decals/Decal1 true
expect active Cars/Car0/Decals/Decal2 false

# Away and back: the car is re-activated with its saved parts.
click Canvas/Next
expect active Cars/Car0 false
expect active Cars/Car1/WheelFL/Tyre0 true
expect active Cars/Car1/Spoilers/Spoiler2 false
click Canvas/Prev
expect active Cars/Car0/WheelFL/Tyre1 true
expect active Cars/Car0/WheelFL/Tyre0 false
expect active Cars/Car0/WheelRR/Tyre1 true
expect active Cars/Car0/Spoilers/Spoiler2 true
expect active Cars/Car0/Spoilers/Spoiler0 false
expect active Cars/Car0/Decals/Decal1 true
expect active Cars/Car0/Decals/Decal0 false

# A save the car cannot show (decal 5 of three): no decal, one warning that
# names the car and the key, however often the car comes back.
pref set int PlayerTyres7 2
pref set int PlayerSpoilers7 1
pref set int PlayerDecals7 5
click Canvas/Next
expect active Cars/Car1/WheelFL/Tyre2 true
expect active Cars/Car1/Spoilers/Spoiler1 true
expect active Cars/Car1/Decals/Decal0 false
expect active Cars/Car1/Decals/Decal1 false
expect active Cars/Car1/Decals/Decal2 false
expect log-count "the car 'Cars/Car1' has no decal 5 saved under \"PlayerDecals7\"" 1
click Canvas/Prev
click Canvas/Next
expect log-count "PlayerDecals7" 1

# The play scene's car with the same id shows the same saved parts.
pref delete PlayerDecals7
load Play_Game
frames 1
expect active Cars/Car1/WheelFL/Tyre2 true
expect active Cars/Car1/WheelRR/Tyre2 true
expect active Cars/Car1/WheelRR/Tyre0 false
expect active Cars/Car1/Spoilers/Spoiler1 true
expect active Cars/Car1/Decals/Decal0 false

expect no-log "(ZandoriGame"
