#!/usr/bin/env bash
# Plays the real program, given as the argument, with the real mouse and keyboard. Run it under xvfb-run.
set -euo pipefail
source "$(dirname "$0")/../support/game_window.sh"

home=$(mktemp -d)
log=$home/log
mkdir "$home/flockbash"
echo '{"isOpening": true, "isTutorial": true}' > "$home/flockbash/settings.json"

# The display and its drivers are not ours to check for leaks.
cd /
XDG_DATA_HOME=$home SDL_AUDIODRIVER=dummy LC_ALL=C ASAN_OPTIONS=detect_leaks=0 "$1" > "$log" 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true; cat "$log"; rm -rf "$home"' EXIT

wait_for_game_window $game

# Repeats the move until the check holds, however slow the machine is.
keep() {
    for _ in $(seq 120); do
        eval "$1"
        sleep 0.5
        if eval "$2"; then return; fi
    done
    echo "gave up on: $1"
    exit 1
}

# One spot leaves the title and then, on the main menu, opens the options.
keep 'click 554 964' 'grep -q "MainScene Options Click" "$log"'
keep 'click 397 637' 'grep -q "\"isBGM\": false" "$home/flockbash/settings.json"'
# Escape closes the options and then asks whether to quit; the left button says yes.
keep 'press Escape; sleep 0.5; click 187 427' '! kill -0 $game 2>/dev/null'
wait $game
if grep -q missing "$log"; then exit 1; fi
