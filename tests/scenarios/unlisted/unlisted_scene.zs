# The game loads only the scenes of the build list: a scene file the list leaves
# out is refused by name, with an error naming it, and the current scene goes on.
load Door
call Door DriftModeEntry OpenDriftGarage
frames 2
expect scene Door
expect log "Scene 'Hidden' couldn't be loaded: it is not in the build list"
expect visible Door true
# A script may still load any scene file of its content itself.
load Hidden
expect scene Hidden
