#!/usr/bin/env bash
# Plays the real program, given as the argument, started without standard output and error, as some
# launchers start it: it must reach the title, play on, and end on SIGTERM. Run it under xvfb-run.
set -euo pipefail
source "$(dirname "$0")/../support/game_window.sh"

home=$(mktemp -d)
mkdir "$home/flockbash"
echo '{"isOpening": true, "isTutorial": true}' > "$home/flockbash/settings.json"

cd /
XDG_DATA_HOME=$home SDL_AUDIODRIVER=dummy LC_ALL=C ASAN_OPTIONS=detect_leaks=0 "$1" >&- 2>&- &
game=$!
trap 'kill -KILL $game 2>/dev/null || true; rm -rf "$home"' EXIT

wait_for_game_window $game

# One spot leaves the title and then, on the main menu, opens the options; the next turns the music off.
for _ in $(seq 120); do
    click 554 964
    sleep 0.5
    click 397 637
    sleep 0.5
    if grep -q '"isBGM": false' "$home/flockbash/settings.json"; then break; fi
done
if ! grep -q '"isBGM": false' "$home/flockbash/settings.json"; then
    echo "the game did not get past the title"
    exit 1
fi

kill -TERM $game
for _ in $(seq 100); do
    if ! kill -0 $game 2>/dev/null; then
        wait $game
        exit
    fi
    sleep 0.2
done
echo "the game is still running after SIGTERM"
exit 1
