#!/usr/bin/env bash
# Killing the game with SIGKILL while an end-of-round or reward panel is up loses nothing: a
# payout in flight is already stored (with the next panel choice), an unpaid achievement claim is
# still waiting, and a trial that was running gives the player's own character back.
set -u
exe="$1"
. "$(dirname "$0")/../support/kill_at.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failed=0

# first.txt runs until it writes $dir/at.json and is killed soon after (a headless run goes on
# faster than real time meanwhile); its expectations before the dump must all hold. Then
# second.txt checks the store. Players are past the parts of the first-run layout that would hide
# what a case opens (the side buttons until a first weapon, the free-coin tab until a first round).
check() {
  local what="$1"
  rm -rf "$dir/data" "$dir/at.json"
  "$exe" --headless --data-dir "$dir/data" --seed 2 --script "$dir/first.txt" 2>"$dir/first.err" &
  local pid=$!
  if ! kill_at "$dir/at.json" "$pid" 45; then
    echo "$what: the first run did not get as far as the kill"
    failed=1
    return
  fi
  if grep -q "^line [0-9]*: " "$dir/first.err"; then
    cat "$dir/first.err"
    echo "$what: the first run was not where the check needs it"
    failed=1
    return
  fi
  if "$exe" --headless --data-dir "$dir/data" --seed 2 --script "$dir/second.txt"; then
    echo "$what: kept after SIGKILL"
  else
    echo "$what: lost after SIGKILL"
    failed=1
  fi
}

cat >"$dir/first.txt" <<S
set ConfirmYear int 1
set UserKills int 1
set Rate int 1
set GitKO int 1
wait 5
damage 65.8
wait 5.6
expect panels.KOUI == true
set CoinGold int 1000
press BtnKOClaim
frames 30
expect KOUI.flying == true
expect store.CoinGold.value == 1250
dump $dir/at.json
wait 6000
S
cat >"$dir/second.txt" <<'S'
frames 1
expect store.CoinGold.value == 1250
expect progress.GetTypeGitBox_A_KO == 0
expect progress.GetNumbCharacter == 2
S
check "knock-out reward in flight"

cat >"$dir/first.txt" <<S
set ConfirmYear int 1
set TutorialStart_2 int 1
wait 5
set Achievment_One int 1
press BtnAchievment
press BtnAchievmentClaim_1
wait 1.1
expect PopUpAchievment.open == true
dump $dir/at.json
wait 6000
S
cat >"$dir/second.txt" <<'S'
frames 1
expect progress.GetTypeAchievment_One == 1
expect progress.GetCoindGold == 100
S
check "achievement claim not yet paid"

cat >"$dir/first.txt" <<S
set ConfirmYear int 1
set TutorialStart_2 int 1
wait 5
set Achievment_One int 1
press BtnAchievment
press BtnAchievmentClaim_1
wait 1.1
set CoinGold int 1000
press BtnAchClaimCoin
frames 20
expect PopUpAchievment.flying == true
expect store.CoinGold.value == 1200
dump $dir/at.json
wait 6000
S
cat >"$dir/second.txt" <<'S'
frames 1
expect progress.GetTypeAchievment_One == 2
expect store.CoinGold.value == 1200
S
check "achievement reward in flight"

cat >"$dir/first.txt" <<S
set ConfirmYear int 1
set Rate int 1
set TimeCountClaim float 0
wait 6.5
expect ClaimCoin.ready == true
set CoinGold int 1000
press BtnClaimCoin
wait 1.1
press BtnGoldClaim
frames 20
expect PopUpGold.flying == true
expect store.CoinGold.value == 1100
dump $dir/at.json
wait 6000
S
cat >"$dir/second.txt" <<'S'
frames 1
expect store.CoinGold.value == 1100
expect progress.GetTimeCoutDown > 250
S
check "free coins in flight"

# What an accepted trial leaves in the store (the trial tests check the panel writes exactly this).
cat >"$dir/first.txt" <<S
set ConfirmYear int 1
wait 5
set TryUser int 3
set TryUserBack int 2
set NumberChar_ int 0
frames 2
dump $dir/at.json
wait 6000
S
cat >"$dir/second.txt" <<'S'
wait 5
expect scene == "MainGame"
expect progress.GetNumbCharacter == 2
expect progress.GetTryUser == 4
expect progress.GetTryUserBack == -1
S
check "a running trial"

cat >"$dir/first.txt" <<S
set ConfirmYear int 1
wait 5
damage 65.8
wait 5.6
expect panels.GitBoxUi == true
press BtnGitBoxClaimFree
wait 0.5
set CoinGold int 1000
press BtnGaChaBox_0
wait 2.5
expect store.CoinGold.value >= 1100
dump $dir/at.json
wait 6000
S
cat >"$dir/second.txt" <<'S'
frames 1
expect store.CoinGold.value >= 1100
expect progress.GetNumbCharacter == 2
S
check "gacha prize"

exit $failed
