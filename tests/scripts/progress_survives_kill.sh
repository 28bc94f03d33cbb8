#!/usr/bin/env bash
# A value written in one run is there in the next, also when the first run was killed with SIGKILL
# right after the write.
set -u
exe="$1"
. "$(dirname "$0")/../support/kill_at.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/write.txt" <<S
set CoinGold int 321
frames 2
dump $dir/written.json
wait 6000
S
cat >"$dir/read.txt" <<'S'
frames 1
expect store.CoinGold.value == 321
expect progress.GetCoindGold == 321
S
"$exe" --headless --data-dir "$dir/data" --script "$dir/write.txt" &
pid=$!
# The dump comes after the frames that committed the write; kill as soon as it is there.
kill_at "$dir/written.json" "$pid" 30 || { echo "the first run did not get as far as the write"; exit 1; }
"$exe" --headless --data-dir "$dir/data" --script "$dir/read.txt" || { echo "value lost after SIGKILL"; exit 1; }
echo "value kept after SIGKILL"
