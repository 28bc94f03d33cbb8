#!/usr/bin/env bash
# Every launch that reaches the loading sequence is counted: 1 after the first, 2 after the second.
set -u
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for n in 1 2; do
  printf 'frames 3\nexpect store.CountOpen.value == %s\nexpect loadBG.CountOpen == %s\n' "$n" "$n" >"$dir/run$n.txt"
  "$exe" --headless --data-dir "$dir/data" --script "$dir/run$n.txt" || { echo "launch $n: CountOpen is not $n"; exit 1; }
done
echo "launches counted"
