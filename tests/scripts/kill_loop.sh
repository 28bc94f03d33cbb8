#!/usr/bin/env bash
# The short kill loop (tests/kill/kill_loop.py): ten runs of generated play, each killed with
# SIGKILL (the first three right at a purchase, a claim and a panel's animation), and the store
# checked after each. `bash scripts/kill-loop.sh` runs the long one.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$root/tests/kill/kill_loop.py" --exe "$1" --kills 10 --max-delay 4
