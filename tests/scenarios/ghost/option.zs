# The drift options' "Ghost" switch is on until the player switches it off, and is saved.
load DriftGarage
frames 1
click Canvas/Entrance/OptionsButton
expect field Canvas/Options/Ghost Toggle isOn true
expect text Canvas/Options/Ghost/Label "Ghost"
expect no-pref Ghost
call Canvas/Options/Ghost Toggle SetIsOn false
expect pref int Ghost 0
call Canvas/Options/Ghost Toggle SetIsOn true
expect pref int Ghost 1
