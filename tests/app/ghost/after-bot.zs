# Run on the save a bot run left: its race set the first best score, so the
# next race shows the run as the Ghost, driving from the race's start.
load DriftRace
expect visible Ghost false
frames 1
expect visible Ghost true
expect field GameManager DriftGhost playing true
advance 5
expect visible Ghost true
expect no-log "ghost run"
