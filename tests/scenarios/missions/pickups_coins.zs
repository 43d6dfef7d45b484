# Coin pickups: each pays 30 coins, counts one on the coin bar and vanishes; the
# counted coins are this scene's, the balance is the saved one.
pref set int coins 100
load PickupsCoins
frames 1
expect text Canvas/CoinBar "0"

move Car 0 0.5 20
frames 2
expect pref int coins 130
expect text Canvas/CoinBar "1"
expect active Coins/Coin1 false

# A second coin while the first one's effect still plays.
move Car 0 0.5 40
frames 2
expect pref int coins 160
expect text Canvas/CoinBar "2"
expect field Coins/Coin2 Items particleDuration 2

move Car 0 0.5 60
frames 2
expect pref int coins 190
expect text Canvas/CoinBar "3"
expect active Coins/Coin3 false

# Going back where the coins were gives nothing more.
move Car 0 0.5 20
frames 2
advance 3
move Car 0 0.5 40
frames 2
expect pref int coins 190
expect text Canvas/CoinBar "3"
expect no-log "(Items)"
