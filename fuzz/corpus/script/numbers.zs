framerate 30
timescale 0.5
move Car 1e3 -2 0.25
expect position Car 1000 -2 0.25 0.01
ads latency 0
ads fill off
seed 42
clock "2026-12-24 18:00:00"
