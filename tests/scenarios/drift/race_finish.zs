# The race runs 20 game seconds. Its finish counts the running chain as banked:
# banked 1000, a chain of 5 and 100 coins give 1005 points and 100.5 coins;
# "TotalPoints" and "Currency" round halves to the even neighbour, and the score
# is appended to "BestScores" rounded up.
pref set int Currency 1
pref set int TotalPoints 10
load DriftRace
frames 1
expect field GameManager GameplayManager raceStarted true
set Drifter VehicleController enabled false
advance 19.9
expect field GameManager GameplayManager raceStarted true
set Drifter PlayerManager totalDriftPoints 1000
set Drifter PlayerManager currentDriftPoints 5
set Drifter PlayerManager currentCoins 100
advance 0.2
expect field GameManager GameplayManager raceStarted false
expect log-count "Scene Completed!" 1
expect field Drifter VehicleController canControl false
expect field "Main Camera" VehicleCamera cameraMode 3
expect field Drifter PlayerManager currentDriftPoints 0
expect pref int TotalPoints 1015
expect pref int Currency 102
# Tag 1, then 1005 as a little-endian int32.
expect pref string BestScores "Ae0DAAA="
expect field GameManager GameplayManager bestScore [1005]

# The next race appends; the list is kept in the order the races were run.
call GameManager GameplayManager Restart
frames 2
set Drifter VehicleController enabled false
advance 19.9
set Drifter PlayerManager totalDriftPoints 1000.75
advance 0.2
expect pref string BestScores "Ae0DAADpAwAA"
expect pref int TotalPoints 2016
expect field GameManager GameplayManager bestScore [1005, 1001]

# A third, scoring nothing, still adds its 0.
call GameManager GameplayManager Restart
frames 2
advance 20.1
expect pref string BestScores "Ae0DAADpAwAAAAAAAA=="
expect field GameManager GameplayManager bestScore [1005, 1001, 0]
