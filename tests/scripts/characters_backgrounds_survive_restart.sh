#!/usr/bin/env bash
# Buying and choosing each character and each background changes the scene, costs each price
# once, and the choices survive a restart. Screenshots land in the working directory.
set -u
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
{
  echo "set ConfirmYear int 1"
  echo "set Rate int 1"
  echo "set CoinGold int 5000"
  echo "wait 5"
  for c in 0 1 3 4 2; do
    echo "press BtnProfile"
    echo "press BtnProfileChars"
    [ "$c" = 3 ] && echo "press BtnCharactersNext"
    [ "$c" = 2 ] && echo "press BtnCharactersPrev"
    echo "press BtnChar$c"
    echo "wait 1.5"
    echo "expect ChangeAni.character == $c"
    echo "expect ChangeAni.isActiveAni == true"
    echo "screenshot character$c.png"
  done
  for b in 1 2 3 4 5 0; do
    echo "press BtnProfile"
    echo "press BtnProfileBGs"
    [ "$b" = 3 ] && echo "press BtnBackgroundsNext"
    [ "$b" = 0 ] && echo "press BtnBackgroundsPrev"
    echo "press BtnBG$b"
    echo "wait 2"
    echo "expect MapRung.background == $b"
    echo "press BtnCloseBackgrounds"
    echo "press BtnCloseProfile"
    echo "frames 2"
    echo "screenshot background$b.png"
  done
  # 5000 less the four priced characters (2800) and the five priced backgrounds (1650).
  echo "expect store.CoinGold.value == 550"
  echo "press BtnProfile"
  echo "press BtnProfileBGs"
  echo "press BtnBackgroundsNext"
  echo "press BtnBG3"
  echo "wait 1"
  echo "expect MapRung.background == 3"
  echo "expect store.CoinGold.value == 550"
} >"$dir/buy.txt"
cat >"$dir/check.txt" <<'S'
set ConfirmYear int 1
wait 5
expect store.CoinGold.value == 550
expect ChangeAni.character == 2
expect MapRung.background == 3
expect store.CharLook_14.value == 1
expect store.CharLook_13.value == 1
expect store.TypeBG15.value == 1
screenshot restarted.png
S
"$exe" --headless --data-dir "$dir/data" --script "$dir/buy.txt" || { echo "buying and choosing failed"; exit 1; }
"$exe" --headless --data-dir "$dir/data" --script "$dir/check.txt" || { echo "the choices did not survive the restart"; exit 1; }
echo "every character and background bought once, chosen, and kept"
