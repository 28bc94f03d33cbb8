#!/usr/bin/env bash
# Hurt the character three times, half a second apart, with enough damage to empty the coin meter
# each time: three coins pop out, each pays exactly 1 when collected (touch or 4 s), and the
# balance is still there after the run is killed with SIGKILL.
set -u
exe="$1"
. "$(dirname "$0")/../support/kill_at.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/hurt.txt" <<S
set ConfirmYear int 1
wait 5
expect scene == "MainGame"
expect progress.GetCoindGold == 100
damage 10
wait 0.6
damage 10
wait 0.6
damage 10
wait 0.4
expect HpBodyCTL.pendingCoinWaits == 1
wait 5
expect HpBodyCTL.coinsDropped == 3
expect HpBodyCTL.liveCoins == 0
expect store.CoinGold.value == 103
dump $dir/paid.json
wait 6000
S
cat >"$dir/read.txt" <<'S'
frames 1
expect store.CoinGold.value == 103
S
"$exe" --headless --data-dir "$dir/data" --script "$dir/hurt.txt" &
pid=$!
kill_at "$dir/paid.json" "$pid" 60 || { echo "the coins were not paid as expected"; exit 1; }
"$exe" --headless --data-dir "$dir/data" --script "$dir/read.txt" || { echo "coin balance lost after SIGKILL"; exit 1; }
echo "coin balance kept after SIGKILL"
