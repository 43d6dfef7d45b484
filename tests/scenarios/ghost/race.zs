# The drift race shows the kept best run as its Ghost, in step with the race
# clock from the start, and stops it where the run ended. This run: the car at
# the spawn point, then 10 m further on at 0.5 s, 1.5 s and 2.5 s of its race.
pref set string GhostRun "eNpjZACCFmYGKHhgD6E/2LNARc4y4AZn8Mj5gAiFhoAGLHJgSxyhNBIAAFhyBu8="
load DriftRace
expect visible Ghost false
frames 1
expect visible Ghost true
expect field GameManager DriftGhost playing true
expect field GameManager DriftGhost runScore 900
expect position Ghost 0 0.8 0
advance 1
expect position Ghost 0 0.8 10
advance 1
expect position Ghost 0 0.8 20
advance 2
expect position Ghost 0 0.8 30
advance 10
expect position Ghost 0 0.8 30
expect visible Ghost true
expect no-log "error"
