# A race scene without the information popup: the achievement is kept, with
# one error line saying it could not be shown, and the race goes on.
load BareRace
frames 1
set Drifter VehicleController enabled false
set Drifter PlayerManager totalDriftPoints 10000
frames 3
expect pref int "Achievement Unlocked: Shortcut!" 1
expect log-count "Achievement Unlocked: Shortcut!" 1
expect log-count "No InfoPopup in the scene: the achievement \"Shortcut!\" is kept without being shown" 1
advance 20
expect pref int TotalPoints 10000
