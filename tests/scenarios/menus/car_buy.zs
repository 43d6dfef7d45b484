# Buying cars with coins, with gems and through the video button.

# Coins: enough.
pref set int coins 800
load Select_Player
frames 1
click Canvas/Next
click Canvas/BuyCoins
expect pref int coins 300
expect pref string UnlockedPlayer1 Purchased
expect active Canvas/Play true
expect active Canvas/BuyCoins false
expect active Canvas/PriceTag false
expect active Canvas/NotEnoughCoins false
expect played click 2

# Coins: too few shows the notice and changes nothing.
pref clear
pref set int coins 499
load Select_Player
frames 1
click Canvas/Next
click Canvas/BuyCoins
expect active Canvas/NotEnoughCoins true
expect pref int coins 499
expect no-pref UnlockedPlayer1
expect active Canvas/BuyCoins true
expect active Canvas/Play false

# Coins: exactly the price leaves nothing, and hides the notice again.
pref set int coins 500
click Canvas/BuyCoins
expect pref int coins 0
expect pref string UnlockedPlayer1 Purchased
expect active Canvas/NotEnoughCoins false
expect active Canvas/Play true

# Gems: one short does nothing at all, not even the notice.
pref set int gems 19
click Canvas/Next
click Canvas/BuyGems
expect pref int gems 19
expect no-pref UnlockedPlayer2
expect active Canvas/NotEnoughCoins false
expect active Canvas/BuyGems true
pref set int gems 20
click Canvas/BuyGems
expect pref int gems 0
expect pref string UnlockedPlayer2 Purchased
expect active Canvas/Play true
expect active Canvas/BuyGems false

# The video button grants the car by itself.
click Canvas/Next
click Canvas/BuyVideo
expect pref string UnlockedPlayer3 Purchased
expect active Canvas/Play true
expect active Canvas/BuyVideo false

# A car with no unlock path cannot be bought.
pref set int coins 100000
pref set int gems 100000
click Canvas/Next
call Selector ZandoriGameStudio_SelectPlayers buyPlayer
expect no-pref UnlockedPlayer7
expect pref int coins 100000
expect pref int gems 100000

# Bought cars stay bought; a value other than "Purchased" does not count.
pref set string UnlockedPlayer2 yes
load Select_Player
frames 1
click Canvas/Next
expect active Canvas/Play true
click Canvas/Next
expect active Canvas/Play false
expect active Canvas/BuyGems true

expect no-log "(ZandoriGame"
