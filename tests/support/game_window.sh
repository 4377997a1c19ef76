# The game's window, for the scripts that play the real program under xvfb-run. Sourced by them.
#
# As it sets up drawing, SDL may close the first window it mapped and open another of the same name: an
# id found once can be gone a moment later. So each move looks for the window again, by what stays (its
# name, and being mapped), and gives it the size that the clicks assume. A move that meets a window just
# gone does nothing: the callers repeat their moves until the game answers.

# The id of the mapped window of the game, if there is one now.
game_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^FlockBash$' 2>/dev/null); do
        if xdotool getwindowname "$id" >/dev/null 2>&1; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Waits up to a minute for the window of the game whose process id is given.
wait_for_game_window() {
    local status=0
    for _ in $(seq 120); do
        if game_window >/dev/null; then return 0; fi
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1" || status=$?
            echo "the game ended with status $status before it opened a window"
            exit 1
        fi
        sleep 0.5
    done
    echo "the game opened no window in a minute"
    exit 1
}

# The window, at half the screen area and focused, or nothing if it has just gone.
sized_game_window() {
    local window
    window=$(game_window) || return 1
    if [[ $(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ') != 'WIDTH=307 HEIGHT=512 ' ]]; then
        timeout 10 xdotool windowsize --sync "$window" 307 512 2>/dev/null || return 1
    fi
    timeout 10 xdotool windowfocus "$window" 2>/dev/null || return 1
    echo "$window"
}

# Takes design points, from the lower left.
click() {
    local window
    window=$(sized_game_window) || return 0
    xdotool mousemove --window "$window" $(($1 / 2)) $(((1024 - $2) / 2)) click 1 2>/dev/null || true
}

# A key, to the window.
press() {
    sized_game_window >/dev/null || return 0
    xdotool key "$1" 2>/dev/null || true
}
