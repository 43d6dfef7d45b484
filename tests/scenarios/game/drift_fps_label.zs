# The shipped drift race shows its frame rate in a strip along the bottom of
# the screen, a tenth of the screen's height tall, the text as tall: 108 pixels
# on the 1920x1080 screen scripts run on.
load DriftRace
advance 1
expect label "FPS:60" 0 972 1920 108 108
