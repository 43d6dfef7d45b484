# The drift garage: the currency starts at 10000, free cars are owned when
# shown, buying needs the whole price, the last car bought makes a collector,
# and the chosen car is the one the race spawns.
load DriftGarage
expect no-pref Currency
frames 1
expect pref int Currency 10000
expect text Canvas/Currency "10000"
expect pref int DrifterOwned 1
expect active Canvas/CarSelect/Buy false
expect active Canvas/CarSelect/Select true
expect active Canvas/CarSelect/Mods true
expect visible Drifter true
expect visible Rally false
click Canvas/Entrance/Play
expect active Canvas/Entrance false
expect active Canvas/CarSelect true

# Rally costs 12000: 2000 short.
click Canvas/CarSelect/Next
expect visible Rally true
expect visible Drifter false
expect active Canvas/CarSelect/Buy true
expect active Canvas/CarSelect/Select false
expect field Canvas/CarSelect/Buy/Label Text text "BUY FOR\n12000"
click Canvas/CarSelect/Buy
expect popup "Not Enough Coins" "You have to earn 2000 more coins to buy this car" 0
expect pref int Currency 10000
expect no-pref RallyOwned

# Muscle costs exactly what there is.
click Canvas/CarSelect/Next
click Canvas/CarSelect/Buy
expect pref int Currency 0
expect pref int MuscleOwned 1
expect active Canvas/CarSelect/Buy false
expect field Canvas/CarSelect/Buy/Label Text text ""
frames 1
expect text Canvas/Currency "0"
expect no-log "Car Collector!"

# The last one: a collector, once.
pref set int Currency 20000
click Canvas/CarSelect/Previous
click Canvas/CarSelect/Buy
expect pref int Currency 8000
expect log-count "Achievement Unlocked: Car Collector!" 1
expect popup "Achievement Unlocked!" "Car Collector!" 1
expect pref int "Achievement Unlocked: Car Collector!" 1

# Around the list both ways.
click Canvas/CarSelect/Next
click Canvas/CarSelect/Next
expect visible Drifter true
click Canvas/CarSelect/Previous
expect visible Muscle true
click Canvas/CarSelect/Previous
expect visible Rally true
expect no-pref SelectedPlayerCarIndex
click Canvas/CarSelect/Select
expect pref int SelectedPlayerCarIndex 1
expect active Canvas/ModeSelect true
click Canvas/ModeSelect/Multi
expect pref int SelectedMode 1
expect field Menu MainMenuManager gameMode "Multi"
call Menu MainMenuManager SelectMode 2
expect pref int SelectedMode 2
expect field Menu MainMenuManager gameMode "Multi"
expect active Canvas/SceneSelect true

# Into the race, behind the loading bar: the chosen car drives there.
click Canvas/SceneSelect/Race
expect active Canvas/Loading true
advance 2
expect scene DriftRace
expect field Rally VehicleController canControl true
expect field Rally VehicleController engineRunning true
