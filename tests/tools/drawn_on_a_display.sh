#!/usr/bin/env bash
# Starts the drive tool, given as the argument, drawing every frame with a display at hand, as a developer
# runs it: opening its window must never hang on the decoding threads, whatever they are doing. Each of
# a few starts at once must answer within a minute. Run it under xvfb-run.
set -euo pipefail

answers=$(mktemp -d)
trap 'rm -rf "$answers"' EXIT
for start in $(seq 16); do
    (printf 'wait 1\n' | timeout 60 "$1" --draw > "$answers/$start" 2>/dev/null || true) &
    if ((start % 4 == 0)); then wait; fi
done
wait
for start in $(seq 16); do
    if ! grep -q '"time":1.0' "$answers/$start"; then
        echo "start $start of 16 gave no answer within a minute"
        exit 1
    fi
done
