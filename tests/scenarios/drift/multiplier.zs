# The multiplier steps 1, 2, 3, 4, 5, 10 as the chain passes 1000, 3000, 5000,
# 10000 and 20000, from the points added in one frame at the multiplier before.
load DriftRace
frames 1
set Drifter VehicleController enabled false
set Drifter VehicleController speed 80
set Drifter VehicleController isDrifting true
set Drifter PlayerManager currentDriftPoints 995
frames 1
expect field Drifter PlayerManager currentDriftPoints 1005
expect field Drifter PlayerManager currentMP 2
set Drifter PlayerManager currentDriftPoints 2995
frames 1
expect field Drifter PlayerManager currentDriftPoints 3015
expect field Drifter PlayerManager currentMP 3
set Drifter PlayerManager currentDriftPoints 4995
frames 1
expect field Drifter PlayerManager currentMP 4
set Drifter PlayerManager currentDriftPoints 9995
frames 1
expect field Drifter PlayerManager currentMP 5
set Drifter PlayerManager currentDriftPoints 19995
frames 1
expect field Drifter PlayerManager currentDriftPoints 20045
expect field Drifter PlayerManager currentMP 10
# The HUD shows the car's numbers as they stood when it drew them.
set Drifter VehicleController isDrifting false
frames 1
expect text HUD/Multiplier "10 X"
expect text HUD/CurrentPoints "20045"
set Drifter VehicleController isDrifting true
# 2000 to 2999 and 4000 to 4999 move nothing.
set Drifter PlayerManager currentDriftPoints 2100
frames 1
expect field Drifter PlayerManager currentMP 10
# Banking brings it back to 1 in the same frame.
set Drifter VehicleController isDrifting false
advance 3.05
expect field Drifter PlayerManager currentMP 1
expect field Drifter PlayerManager totalDriftPoints 2200
