#!/usr/bin/env bash
# A weapon bought with coins stays bought, and paid for exactly once, when the process is killed
# with SIGKILL right after the purchase.
set -u
exe="$1"
. "$(dirname "$0")/../support/kill_at.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/buy.txt" <<S
set ConfirmYear int 1
set Rate int 1
wait 5
press BtnShop
wait 0.5
press BtnWeapon_11
frames 1
dump $dir/bought.json
wait 6000
S
cat >"$dir/check.txt" <<'S'
set ConfirmYear int 1
wait 5
expect scene == "MainGame"
expect progress.GetCoindGold == 50
expect WeaponShop.weapons.11.owned == true
expect WeaponShop.weapons.11.state == "owned"
S
"$exe" --headless --data-dir "$dir/data" --script "$dir/buy.txt" &
pid=$!
kill_at "$dir/bought.json" "$pid" 30 || { echo "the purchase run never reached the purchase"; exit 1; }
"$exe" --headless --data-dir "$dir/data" --script "$dir/check.txt" || { echo "purchase lost after SIGKILL"; exit 1; }
echo "purchase kept after SIGKILL"
