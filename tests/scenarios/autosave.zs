# With an interval of 0.5 at 30 frames per second the store is flushed every 15 frames.
framerate 30
load Currency
frames 14
expect no-pref PlayerLevel
expect log-count "Auto-saving data..." 0
frames 1
expect pref int PlayerLevel 1
expect pref float PlayerHealth 1.0
expect log-count "Auto-saving data..." 1
frames 15
expect log-count "Auto-saving data..." 2
# Nothing is flushed while the game is paused.
timescale 0
frames 60
expect log-count "Auto-saving data..." 2
