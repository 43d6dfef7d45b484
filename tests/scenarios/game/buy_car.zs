# Buying cars on the car screen with coins, gems and the video button, a
# purchase the balance cannot cover, and a paint job in the garage.
pref set int coins 600
pref set int gems 30
load Select_Player
frames 1
expect text Canvas/Currency/Coins "600"
expect text Canvas/Currency/Gems "30"

# Car 2: 500 coins.
click Canvas/Next
expect visible Canvas/BuyCoins true
expect visible Canvas/BuyGems false
expect visible Canvas/Customize false
click Canvas/BuyCoins
expect pref int coins 100
expect pref string UnlockedPlayer1 Purchased
expect text Canvas/Currency/Coins "100"
expect visible Canvas/Play true
expect visible Canvas/BuyCoins false
expect visible Canvas/Customize true
expect visible Canvas/NotEnoughCoins false

# Car 3: 1500 coins are more than the balance.
click Canvas/Next
click Canvas/BuyCoins
expect visible Canvas/NotEnoughCoins true
expect pref int coins 100
expect no-pref UnlockedPlayer2
expect visible Canvas/Play false
click Canvas/NotEnoughCoins/Close

# Car 4: 25 gems.
click Canvas/Next
expect visible Canvas/BuyCoins false
expect visible Canvas/BuyGems true
expect text Canvas/PriceTag/Price "25"
click Canvas/BuyGems
expect pref int gems 5
expect text Canvas/Currency/Gems "5"
expect pref string UnlockedPlayer3 Purchased

# Car 5: the video button; the last car has no next button.
click Canvas/Next
expect visible Canvas/Next false
expect visible Canvas/BuyVideo true
click Canvas/BuyVideo
expect pref string UnlockedPlayer4 Purchased
expect visible Canvas/Play true

# Back on car 2, a paint job from the garage costs the last 100 coins.
click Canvas/Prev
click Canvas/Prev
click Canvas/Prev
expect visible Cars/Car1 true
click Canvas/Customize
expect visible Canvas/Garage true
expect text Canvas/Garage/Colors/Color3/Label "Price:100"
click Canvas/Garage/Colors/Color3
expect visible Canvas/Garage/BuyColor true
expect material Car1Body 0.9 0.45 0.05 1
click Canvas/Garage/BuyColor
expect pref int coins 0
expect pref int colorPurchased13 2
expect pref int PlayerColor1playerStats 3
expect text Canvas/Garage/Colors/Color3/Label "Purchased"
expect visible Canvas/Garage/Purchased true
# With no coins left an unbought colour is only previewed, and leaving the
# garage puts the bought paint back.
click Canvas/Garage/Colors/Color4
click Canvas/Garage/BuyColor
expect visible Canvas/Garage/NoCash true
expect material Car1Body 0.5 0.1 0.7 1
click Canvas/Garage/Back
expect visible Canvas/Garage false
expect material Car1Body 0.9 0.45 0.05 1

# Play takes the bought car into the game.
click Canvas/Play
expect pref int selectedPlayer 1
advance 5.1
expect scene Select_Level
expect no-log "): "
