#!/bin/sh
# on_own_display.sh XVFB SCREEN COMMAND...: runs COMMAND on an Xvfb server of its own.
# The server chooses a free display number itself and writes it back (-displayfd), so programs
# started at the same moment, from this check or another on the same machine, never pick one
# number and reach a server that is not theirs. The server never resets (-noreset): by default it
# resets when its last client leaves, and a program connecting during that reset (a test polling
# the server while the game it started opens its window) is refused.
xvfb=$1 screen=$2
shift 2
folder=$(mktemp -d) || exit 1
mkfifo "$folder/display" || exit 1
"$xvfb" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT
if ! read -r number <"$folder/display"; then
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
fi
env -u XAUTHORITY DISPLAY=":$number" "$@"
