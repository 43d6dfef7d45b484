# Cars at 400 km/h (111.1 m/s) meet static walls 0.05, 0.1, 0.2 and 0.5 m thick,
# from ten starting places spread over one step's travel: each stops before its wall.
load CarWalls
frames 2
velocity Car005_0 0 0 111.111
velocity Car005_1 0 0 111.111
velocity Car005_2 0 0 111.111
velocity Car005_3 0 0 111.111
velocity Car005_4 0 0 111.111
velocity Car005_5 0 0 111.111
velocity Car005_6 0 0 111.111
velocity Car005_7 0 0 111.111
velocity Car005_8 0 0 111.111
velocity Car005_9 0 0 111.111
velocity Car010_0 0 0 111.111
velocity Car010_1 0 0 111.111
velocity Car010_2 0 0 111.111
velocity Car010_3 0 0 111.111
velocity Car010_4 0 0 111.111
velocity Car010_5 0 0 111.111
velocity Car010_6 0 0 111.111
velocity Car010_7 0 0 111.111
velocity Car010_8 0 0 111.111
velocity Car010_9 0 0 111.111
velocity Car020_0 0 0 111.111
velocity Car020_1 0 0 111.111
velocity Car020_2 0 0 111.111
velocity Car020_3 0 0 111.111
velocity Car020_4 0 0 111.111
velocity Car020_5 0 0 111.111
velocity Car020_6 0 0 111.111
velocity Car020_7 0 0 111.111
velocity Car020_8 0 0 111.111
velocity Car020_9 0 0 111.111
velocity Car050_0 0 0 111.111
velocity Car050_1 0 0 111.111
velocity Car050_2 0 0 111.111
velocity Car050_3 0 0 111.111
velocity Car050_4 0 0 111.111
velocity Car050_5 0 0 111.111
velocity Car050_6 0 0 111.111
velocity Car050_7 0 0 111.111
velocity Car050_8 0 0 111.111
velocity Car050_9 0 0 111.111
advance 1
expect position Car005_0 0 0.75 -14.25 13.25
expect position Car005_1 6 0.75 -14.25 13.25
expect position Car005_2 12 0.75 -14.25 13.25
expect position Car005_3 18 0.75 -14.25 13.25
expect position Car005_4 24 0.75 -14.25 13.25
expect position Car005_5 30 0.75 -14.25 13.25
expect position Car005_6 36 0.75 -14.25 13.25
expect position Car005_7 42 0.75 -14.25 13.25
expect position Car005_8 48 0.75 -14.25 13.25
expect position Car005_9 54 0.75 -14.25 13.25
expect position Car010_0 70 0.75 -14.25 13.25
expect position Car010_1 76 0.75 -14.25 13.25
expect position Car010_2 82 0.75 -14.25 13.25
expect position Car010_3 88 0.75 -14.25 13.25
expect position Car010_4 94 0.75 -14.25 13.25
expect position Car010_5 100 0.75 -14.25 13.25
expect position Car010_6 106 0.75 -14.25 13.25
expect position Car010_7 112 0.75 -14.25 13.25
expect position Car010_8 118 0.75 -14.25 13.25
expect position Car010_9 124 0.75 -14.25 13.25
expect position Car020_0 140 0.75 -14.25 13.25
expect position Car020_1 146 0.75 -14.25 13.25
expect position Car020_2 152 0.75 -14.25 13.25
expect position Car020_3 158 0.75 -14.25 13.25
expect position Car020_4 164 0.75 -14.25 13.25
expect position Car020_5 170 0.75 -14.25 13.25
expect position Car020_6 176 0.75 -14.25 13.25
expect position Car020_7 182 0.75 -14.25 13.25
expect position Car020_8 188 0.75 -14.25 13.25
expect position Car020_9 194 0.75 -14.25 13.25
expect position Car050_0 210 0.75 -14.25 13.25
expect position Car050_1 216 0.75 -14.25 13.25
expect position Car050_2 222 0.75 -14.25 13.25
expect position Car050_3 228 0.75 -14.25 13.25
expect position Car050_4 234 0.75 -14.25 13.25
expect position Car050_5 240 0.75 -14.25 13.25
expect position Car050_6 246 0.75 -14.25 13.25
expect position Car050_7 252 0.75 -14.25 13.25
expect position Car050_8 258 0.75 -14.25 13.25
expect position Car050_9 264 0.75 -14.25 13.25
