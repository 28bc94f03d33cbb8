#!/usr/bin/env bash
# Runs one scenario script with a fresh data directory. A first line "# expect-status N" sets the
# exit status the run must end with (default 0); a line "# args: ..." adds command-line options.
set -u
exe="$1"; script="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
want=$(sed -n '1s/^# expect-status \([0-9]*\).*/\1/p' "$script")
want=${want:-0}
args=$(sed -n 's/^# args: \(.*\)/\1/p' "$script" | head -n 1)
cd "$dir"
# shellcheck disable=SC2086
"$exe" --headless --data-dir "$dir/data" --seed 1 $args --script "$script"
status=$?
if [ "$status" -ne "$want" ]; then
  echo "$(basename "$script"): exit status $status, expected $want"
  exit 1
fi
exit 0
