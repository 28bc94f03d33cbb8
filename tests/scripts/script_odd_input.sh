#!/usr/bin/env bash
# Odd bytes in a script are handled, never a crash: words may be split by any white space (form
# feed, vertical tab, CR); a stored string that is not UTF-8 dumps and fails an expectation with
# status 1; a damage line beyond the runner's limit and a press with a word other than "optional"
# are refused before the first frame (status 2).
set -u
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
run() {  # run NAME WANT_STATUS
  "$exe" --headless --data-dir "$dir/data_$1" --script "$dir/$1.txt" >"$dir/$1.out" 2>&1
  local status=$?
  if [ "$status" -ne "$2" ]; then
    echo "$1: status $status, expected $2"
    cat "$dir/$1.out"
    exit 1
  fi
}
printf 'set\fCoinGold\vint\r250\nset\fNote\fstring\va\vb\nframes 1\nexpect store.CoinGold.value == 250\nexpect store.Note.value == "a\\u000bb"\n' >"$dir/spaces.txt"
run spaces 0
printf 'set Name string \xff\xfe\xfd\nframes 1\ndump %s/snap.json\nexpect store.Name.value == "\xff"\n' "$dir" >"$dir/bytes.txt"
run bytes 1
grep -q 'Name' "$dir/snap.json" || { echo "the dump was not written"; exit 1; }
grep -q 'expect store.Name.value' "$dir/bytes.out" || { echo "the failed expectation was not named"; exit 1; }
printf 'frames 1\ndamage 1 100001\n' >"$dir/damage.txt"
run damage 2
grep -q 'line 2' "$dir/damage.out" || { echo "the bad damage line was not named"; exit 1; }
printf 'frames 1\npress BtnShop sometimes\n' >"$dir/press.txt"
run press 2
grep -q 'line 2: expected: press NAME \[optional\]' "$dir/press.out" || { echo "the bad press line was not named"; exit 1; }
echo "odd script input handled"
