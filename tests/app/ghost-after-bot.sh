#!/bin/sh
# The bot plays the game through on a save file; a scripted race on that save
# then shows the bot's race as its Ghost (kept in the save between the processes).
set -eu
zandori="$1"
content="$2"
script="$3"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$zandori" play --bot --save "$out/save.db" --content "$content" > "$out/bot.txt"
"$zandori" save get GhostRun --save "$out/save.db" > /dev/null
"$zandori" run --save "$out/save.db" --content "$content" "$script"
