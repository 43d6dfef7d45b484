# The music manager of the first scene lives on through every load; the copy a
# later scene brings removes itself without touching the music.
load MissionMenu
frames 1
expect active Music/MenuMusic true
expect active Music/PlayMusic false
click Canvas/Play
expect active Music/MenuMusic false
expect active Music/PlayMusic true

load MissionLobby
frames 2
expect scene MissionLobby
expect active Music/MenuMusic false
expect active Music/PlayMusic true

# The mission manager switches the surviving manager to the menu music, and
# every click is the first manager's sound, not the copy's.
pref set int Mode 1
load Play_Game
frames 1
expect active Music/MenuMusic true
expect active Music/PlayMusic false
click Canvas/SoundButton
click Canvas/PauseButton
click Canvas/PausePanel/Retry
expect played click 2
expect played lobbyclick 0
frames 5
expect scene Play_Game
expect active Music/MenuMusic true
expect no-log "(ZandoriGame_Studio_MangeMusic)"
