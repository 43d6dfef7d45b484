# No best run yet, a damaged one, or the option off: no Ghost drives.
load DriftRace
advance 2
expect visible Ghost false
expect field GameManager DriftGhost playing false

pref set string GhostRun "eNpjZACCFmYGKHhgD6E/2LNARc4y4AZn8Mj5gAiFhoAGLHJgSxyhNBIAAFhyBu8="
pref set int Ghost 0
load DriftRace
advance 2
expect visible Ghost false

pref set int Ghost 1
load DriftRace
advance 2
expect visible Ghost true

pref set string GhostRun "damaged"
load DriftRace
advance 2
expect visible Ghost false
expect log-count "The saved ghost run \"GhostRun\" is damaged" 1
