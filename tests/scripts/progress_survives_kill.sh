#!/usr/bin/env bash
# A value written in one run is there in the next, also when the first run was killed with SIGKILL
# right after the write.
set -u
exe="$1"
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
for _ in $(seq 1 600); do
  [ -s "$dir/written.json" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
[ -s "$dir/written.json" ] || { wait "$pid"; echo "the first run did not get as far as the write"; exit 1; }
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
"$exe" --headless --data-dir "$dir/data" --script "$dir/read.txt" || { echo "value lost after SIGKILL"; exit 1; }
echo "value kept after SIGKILL"
