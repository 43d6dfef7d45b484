# A saved best score of half a million makes a drift legend when the garage opens.
pref set string BestScores "AR+hBwA="
load DriftGarage
frames 1
expect no-log "Drift Legend!"
pref set string BestScores "ASChBwAMAAAA"
load DriftGarage
frames 1
expect log-count "Achievement Unlocked: Drift Legend!" 1
expect field InfoPopup InfoPopup text "Drift Legend!"
