# Malformed "BestScores" reads as an empty list with one error line naming the
# key; the next finish stores only the new score.
pref set string BestScores "AgEAAAA="
load DriftRace
frames 1
set Drifter VehicleController enabled false
advance 19.9
set Drifter PlayerManager totalDriftPoints 42
advance 0.2
expect log-count "\"BestScores\"" 1
expect pref string BestScores "ASoAAAA="
