# A 0.4 m ball at 150 m/s meets static walls 0.05, 0.1, 0.2 and 0.5 m thick,
# from ten starting places spread over one step's travel: each stops before its wall.
load BallWalls
frames 2
velocity Ball005_0 0 0 150
velocity Ball005_1 0 0 150
velocity Ball005_2 0 0 150
velocity Ball005_3 0 0 150
velocity Ball005_4 0 0 150
velocity Ball005_5 0 0 150
velocity Ball005_6 0 0 150
velocity Ball005_7 0 0 150
velocity Ball005_8 0 0 150
velocity Ball005_9 0 0 150
velocity Ball010_0 0 0 150
velocity Ball010_1 0 0 150
velocity Ball010_2 0 0 150
velocity Ball010_3 0 0 150
velocity Ball010_4 0 0 150
velocity Ball010_5 0 0 150
velocity Ball010_6 0 0 150
velocity Ball010_7 0 0 150
velocity Ball010_8 0 0 150
velocity Ball010_9 0 0 150
velocity Ball020_0 0 0 150
velocity Ball020_1 0 0 150
velocity Ball020_2 0 0 150
velocity Ball020_3 0 0 150
velocity Ball020_4 0 0 150
velocity Ball020_5 0 0 150
velocity Ball020_6 0 0 150
velocity Ball020_7 0 0 150
velocity Ball020_8 0 0 150
velocity Ball020_9 0 0 150
velocity Ball050_0 0 0 150
velocity Ball050_1 0 0 150
velocity Ball050_2 0 0 150
velocity Ball050_3 0 0 150
velocity Ball050_4 0 0 150
velocity Ball050_5 0 0 150
velocity Ball050_6 0 0 150
velocity Ball050_7 0 0 150
velocity Ball050_8 0 0 150
velocity Ball050_9 0 0 150
advance 0.5
expect position Ball005_0 0 1 -12.55 12.45
expect position Ball005_1 6 1 -12.55 12.45
expect position Ball005_2 12 1 -12.55 12.45
expect position Ball005_3 18 1 -12.55 12.45
expect position Ball005_4 24 1 -12.55 12.45
expect position Ball005_5 30 1 -12.55 12.45
expect position Ball005_6 36 1 -12.55 12.45
expect position Ball005_7 42 1 -12.55 12.45
expect position Ball005_8 48 1 -12.55 12.45
expect position Ball005_9 54 1 -12.55 12.45
expect position Ball010_0 70 1 -12.55 12.45
expect position Ball010_1 76 1 -12.55 12.45
expect position Ball010_2 82 1 -12.55 12.45
expect position Ball010_3 88 1 -12.55 12.45
expect position Ball010_4 94 1 -12.55 12.45
expect position Ball010_5 100 1 -12.55 12.45
expect position Ball010_6 106 1 -12.55 12.45
expect position Ball010_7 112 1 -12.55 12.45
expect position Ball010_8 118 1 -12.55 12.45
expect position Ball010_9 124 1 -12.55 12.45
expect position Ball020_0 140 1 -12.55 12.45
expect position Ball020_1 146 1 -12.55 12.45
expect position Ball020_2 152 1 -12.55 12.45
expect position Ball020_3 158 1 -12.55 12.45
expect position Ball020_4 164 1 -12.55 12.45
expect position Ball020_5 170 1 -12.55 12.45
expect position Ball020_6 176 1 -12.55 12.45
expect position Ball020_7 182 1 -12.55 12.45
expect position Ball020_8 188 1 -12.55 12.45
expect position Ball020_9 194 1 -12.55 12.45
expect position Ball050_0 210 1 -12.55 12.45
expect position Ball050_1 216 1 -12.55 12.45
expect position Ball050_2 222 1 -12.55 12.45
expect position Ball050_3 228 1 -12.55 12.45
expect position Ball050_4 234 1 -12.55 12.45
expect position Ball050_5 240 1 -12.55 12.45
expect position Ball050_6 246 1 -12.55 12.45
expect position Ball050_7 252 1 -12.55 12.45
expect position Ball050_8 258 1 -12.55 12.45
expect position Ball050_9 264 1 -12.55 12.45
