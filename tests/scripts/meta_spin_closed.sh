#!/usr/bin/env bash
# The free spin's count-down runs on while the game is closed: a count-down of about 250 s, the
# game closed for 100 s, leaves about 150 s. A leave time that cannot be read, or a clock set back
# since, leaves the count-down as it was (with one line for the unreadable one).
set -u
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/spin.txt" <<'S'
set ConfirmYear int 1
set Rate int 1
set TutorialStart_2 int 1
clock set 2024-03-07 18:00:00
wait 5
press BtnSpin
wait 1.6
press BtnRotateFull
wait 50.2
expect LuckySpin.TimeCountDown > 249.5
expect LuckySpin.TimeCountDown < 250.5
press BtnSpinClose
quit
S
cat >"$dir/back.txt" <<'S'
clock set 2024-03-07 18:01:40
frames 3
expect store.onTimeNowLostGame.value == "03/07/2024 18:00:00"
wait 5
expect store.onTimeNowLostGame.value == ""
expect LuckySpin.TimeCountDown > 148
expect LuckySpin.TimeCountDown < 150
S
"$exe" --headless --data-dir "$dir/data" --script "$dir/spin.txt" || { echo "the spin run failed"; exit 1; }
"$exe" --headless --data-dir "$dir/data" --script "$dir/back.txt" || { echo "the time away was not taken off"; exit 1; }

for left in "yesterday evening" "03/07/2024 18:30:00"; do
  rm -rf "$dir/data"
  cat >"$dir/odd.txt" <<S
set ConfirmYear int 1
set TimeCountSpin float 250
set onTimeNowLostGame string $left
clock set 2024-03-07 18:01:40
wait 5
expect LuckySpin.TimeCountDown > 248
expect LuckySpin.TimeCountDown < 250
S
  "$exe" --headless --data-dir "$dir/data" --script "$dir/odd.txt" 2>"$dir/err" || { cat "$dir/err"; echo "\"$left\" changed the count-down"; exit 1; }
  lines=$(grep -c "lucky spin:" "$dir/err")
  want=0
  [ "$left" = "yesterday evening" ] && want=1
  [ "$lines" -eq "$want" ] || { cat "$dir/err"; echo "\"$left\": $lines lines, expected $want"; exit 1; }
done
echo "the count-down ran on while closed, and only then"
