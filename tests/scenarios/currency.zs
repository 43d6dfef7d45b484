# Balance displays follow the saved balances; the autosaver flushes on its interval.
pref set int coins 120
pref set int gems 7
load Currency
frames 1
expect text Canvas/CoinText "120"
expect text Canvas/GemText "7"
expect text Canvas/Total "120"
# Neither flag: shows nothing.
expect text Canvas/NeitherText "-"

# A display that was away while coins were spent keeps its old balance until the
# next write: activation only subscribes.
deactivate Canvas/CoinDisplay
pref set int coins 50
frames 1
activate Canvas/CoinDisplay
frames 1
expect text Canvas/CoinText "120"
expect text Canvas/Total "50"

# The coin bar counts pickups in this scene, not the balance.
call Canvas/CoinBar CoinBarController CollectItem
call Canvas/CoinBar CoinBarController CollectItem
expect text Canvas/CoinBar "2"
