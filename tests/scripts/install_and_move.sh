#!/usr/bin/env bash
# `cmake --install` puts the game and its data where Debian's games go; the installed game finds
# its own data relative to its binary, also after the whole tree was moved, and `--assets DIR`
# points it at another copy. A folder without the game's data is one line and status 2.
set -u
exe="$1"
build="$(cd "$(dirname "$exe")/.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cmake --install "$build" --prefix "$dir/first" >/dev/null || { echo "install failed"; exit 1; }
mv "$dir/first" "$dir/moved"
game="$dir/moved/games/bonkadoo"
data="$dir/moved/share/games/bonkadoo"
[ -x "$game" ] && [ -f "$data/scene/MainGame.json" ] || { echo "installed layout is wrong"; exit 1; }
# The installed copy starts with a weapon the source tree's data does not choose.
sed -i 's/"startWeapon": {"category": 3, "value": 1}/"startWeapon": {"category": 5, "value": 2}/' "$data/scene/MainGame.json"
printf 'set ConfirmYear int 1\nwait 5\nexpect scene == "MainGame"\nexpect MainGame.TypeWeapon_Five == 2\n' >"$dir/run.txt"
"$game" --headless --data-dir "$dir/save" --script "$dir/run.txt" 2>/dev/null || { echo "moved install did not use its own data"; exit 1; }
# --assets picks another copy of the data.
cp -r "$data" "$dir/other"
sed -i 's/"startWeapon": {"category": 5, "value": 2}/"startWeapon": {"category": 4, "value": 2}/' "$dir/other/scene/MainGame.json"
printf 'set ConfirmYear int 1\nwait 5\nexpect MainGame.TypeWeapon_Four == 2\n' >"$dir/run2.txt"
"$game" --headless --assets "$dir/other" --data-dir "$dir/save" --script "$dir/run2.txt" 2>/dev/null ||
  { echo "--assets was not used"; exit 1; }
out="$("$game" --headless --assets "$dir/nowhere" --frames 1 2>&1)"
status=$?
[ "$status" -eq 2 ] || { echo "a folder without data gave status $status"; exit 1; }
[ "$(printf '%s\n' "$out" | grep -c 'bonkadoo:')" -eq 1 ] || { echo "expected one line, got: $out"; exit 1; }
echo "installed, moved and pointed elsewhere"
