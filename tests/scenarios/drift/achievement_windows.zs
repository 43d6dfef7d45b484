# The early achievements close 30, 60 and 90 game seconds after the scene loaded.
load DriftRace
frames 1
set Drifter VehicleController enabled false
# A race long enough to outlast the windows.
set GameManager GameplayManager timer 1000
advance 31
set Drifter PlayerManager currentDriftPoints 60000
frames 1
expect no-log "Achievement Unlocked: Shortcut!"
expect log-count "Achievement Unlocked: Interceptor!" 1
expect no-log "Achievement Unlocked: Quartermaster!"
