# Scene fields take every scene of the build list by name, not only the seven
# the game was made with: a scene a content author added at the end ("Extra"),
# and one listed among the first ("Intro", build index 1). The boot screen's
# scene after its wait is such a field.
load Loading
expect field Splash Loading MainMenuScene "Extra"
advance 5.2
expect scene Extra
expect field Splash Loading MainMenuScene "Intro"
advance 5.2
expect scene Intro
# The seven keep their names whatever the build list's order: GameMenu is at
# build index 2 here and loads by its name.
advance 5.2
expect scene GameMenu
# A number past the seven is a build index: 8 is Bonus.
advance 5.2
expect scene Bonus
expect field Splash Loading MainMenuScene 10
# Bonus names build index 10 of a 10-scene list: the load fails with an error
# naming it, and the current scene goes on.
advance 5.2
expect scene Bonus
expect log "Scene with build index 10 couldn't be loaded: it is not in the build list"
advance 5.2
expect scene Bonus
expect log-count "couldn't be loaded" 1
