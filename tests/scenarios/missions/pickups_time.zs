# The time flag adds 12 seconds and shows "+12 Time" for one second; the time
# pickup pays 20 coins, extends the countdown too, hides itself and comes back
# ten seconds later. When the time is up the time-up object shows.
load PickupsTimer
frames 1
expect text Hud/Time "30.0"
expect text Hud/Count "0"
expect pref int OneTimeBanner 1
advance 10
expect text Hud/Time "20.0"

move Car 0 0.5 40
frames 2
expect text Hud/Time "32.0"
expect text Hud/Count "1"
expect text Hud/Notice "+12 Time"
# Above the starting time the bar stays full.
expect field Hud/Bar Slider value 1
advance 0.9
expect text Hud/Notice "+12 Time"
advance 0.2
expect text Hud/Notice ""

move Car 0 0.5 80
frames 2
expect pref int coins 20
expect text Hud/Count "2"
expect text Hud/Notice "+12 Time"
expect log-count "TimerIncreased" 1
expect field Clock BoxCollider enabled false
expect field Clock Renderer enabled false
expect active Clock/Halo false
# Driving out and back in while it is taken gives nothing.
move Car 0 0.5 60
frames 2
move Car 0 0.5 80
frames 2
expect pref int coins 20
move Car 0 0.5 60
advance 10
expect field Clock BoxCollider enabled true
expect field Clock Renderer enabled true
expect active Clock/Halo true

# Taken again once it is back.
move Car 0 0.5 60
frames 2
move Car 0 0.5 80
frames 2
expect pref int coins 40
expect text Hud/Count "3"
move Car 0 0.5 60

# Let it run out.
expect active Hud/TimeUp false
advance 60
expect active Hud/TimeUp true
expect field Hud/Bar Slider value 0
expect text Hud/Time "0.0"
expect no-log "(TimeManger)"
expect no-log "(TimerController)"
