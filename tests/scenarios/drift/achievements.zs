# Each achievement is announced once per store: the key text in the log, the
# popup titled "Achievement Unlocked!" with kind 1, then the key stored as 1.
load DriftRace
frames 1
set Drifter VehicleController enabled false
# A donut: slow, spinning about the vertical.
set Drifter VehicleController speed 20
set Drifter Rigidbody angularVelocity [0, 5, 0]
frames 1
expect log-count "Achievement Unlocked: Make a Donut Drift!" 1
expect field InfoPopup InfoPopup title "Achievement Unlocked!"
expect field InfoPopup InfoPopup text "Make a Donut Drift!"
expect field InfoPopup InfoPopup kind 1
expect pref int "Achievement Unlocked: Make a Donut Drift!" 1
# Banked points earn the early ones, all in one frame.
set Drifter PlayerManager totalDriftPoints 150000
frames 1
expect log-count "Achievement Unlocked: Shortcut!" 1
expect log-count "Achievement Unlocked: Interceptor!" 1
expect log-count "Achievement Unlocked: Quartermaster!" 1
expect popup "Achievement Unlocked!" "Quartermaster!" 1
expect popup-count 4
expect no-log "Achievement Unlocked: Drift Legend!"
set Drifter PlayerManager totalDriftPoints 500000
frames 3
expect log-count "Achievement Unlocked: Drift Legend!" 1
expect pref int "Achievement Unlocked: Drift Legend!" 1
expect popup-count 5

# A new race on the same store announces none of them again.
call GameManager GameplayManager Restart
frames 2
expect scene DriftRace
set Drifter VehicleController enabled false
set Drifter VehicleController speed 20
set Drifter Rigidbody angularVelocity [0, 5, 0]
set Drifter PlayerManager totalDriftPoints 600000
frames 3
expect log-count "Achievement Unlocked: Make a Donut Drift!" 1
expect log-count "Achievement Unlocked: Shortcut!" 1
expect log-count "Achievement Unlocked: Drift Legend!" 1
expect popup-count 5
