# Browsing the cars: one car shown at a time, the purchase button of its
# unlock path, and the arrows hidden at both ends.
load Select_Player
expect active Environment true
frames 1
expect timescale 1
# The first car keeps the lock state the scene gives it (free here).
expect active Cars/Car0 true
expect active Cars/Car1 false
expect active Canvas/Prev false
expect active Canvas/Next true
expect active Canvas/Play true
expect active Canvas/BuyCoins false
expect active Canvas/PriceTag false
expect field Canvas/UnlockAll Image enabled false
expect active Canvas/UnlockAll/Label false
expect active Canvas/Customize true
expect text Canvas/Price "0"
expect text Canvas/AdCount "0"
# The bars close 30% of the gap to the stat each frame.
expect field Canvas/SpeedBar Image fillAmount 0.12
expect field Canvas/HandlingBar Image fillAmount 0.15
expect field Canvas/AccelerationBar Image fillAmount 0.09

# A coins car, locked on a fresh install whatever the scene says.
click Canvas/Next
expect played click 1
expect active Cars/Car0 false
expect active Cars/Car1 true
expect active Canvas/Prev true
expect active Canvas/Play false
expect active Canvas/BuyCoins true
expect active Canvas/BuyGems false
expect active Canvas/BuyVideo false
expect text Canvas/Price "500"
expect active Canvas/PriceTag true
expect field Canvas/UnlockAll Image enabled true
expect active Canvas/UnlockAll/Label true
expect active Canvas/Customize false
frames 60
expect field Canvas/SpeedBar Image fillAmount 0.6
expect field Canvas/AccelerationBar Image fillAmount 0.7

# A gems car, a video car, and one with no way to unlock it.
click Canvas/Next
expect active Canvas/BuyCoins false
expect active Canvas/BuyGems true
expect active Canvas/BuyVideo false
expect text Canvas/Price "20"
click Canvas/Next
expect active Canvas/BuyGems false
expect active Canvas/BuyVideo true
click Canvas/Next
expect active Cars/Car4 true
expect active Canvas/BuyCoins false
expect active Canvas/BuyGems false
expect active Canvas/BuyVideo false
expect active Canvas/Play false
expect active Canvas/Next false
expect active Canvas/Prev true
# Past the last car there is nowhere to go.
call Selector ZandoriGameStudio_SelectPlayers Next
expect field Selector ZandoriGameStudio_SelectPlayers Current_ 4
expect active Cars/Car4 true

# And back to the first.
click Canvas/Prev
click Canvas/Prev
click Canvas/Prev
click Canvas/Prev
expect active Cars/Car0 true
expect active Canvas/Prev false
expect active Canvas/Next true
call Selector ZandoriGameStudio_SelectPlayers Previous
expect field Selector ZandoriGameStudio_SelectPlayers Current_ 0

# The garage button opens the garage; when it closes, the camera glides home.
click Canvas/Customize
expect active Canvas/Garage true
set Selector ZandoriGameStudio_SelectPlayers PosDefult true
frames 120
expect position Camera 0 2 -8

expect no-log "(ZandoriGame"
