#!/usr/bin/env bash
# The shipped data loads without a word: a first launch and a returning player's round (loading
# scene, game scene, a weapon placed, a knock-out and its panel) print nothing on stderr but the
# attribution notice every launch gives. A data file that falls back to a default says so on
# stderr, so this catches a broken asset the moment it lands.
set -u
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf 'wait 12\n' >"$dir/first.txt"
printf 'set ConfirmYear int 1\nset Rate int 1\nset TutorialStart_2 int 1\nwait 5\nselect 3 1\ntap 10 2\nwait 2\ndamage 70\nwait 4\n' >"$dir/round.txt"
for run in first round; do
  "$exe" --headless --data-dir "$dir/data_$run" --script "$dir/$run.txt" >/dev/null 2>"$dir/$run.err" ||
    { echo "$run: the run failed"; cat "$dir/$run.err"; exit 1; }
  grep -v '^attribution: conversion data arrived' "$dir/$run.err" >"$dir/$run.rest" || true
  if [ -s "$dir/$run.rest" ]; then
    echo "$run: the shipped data complained:"
    cat "$dir/$run.rest"
    exit 1
  fi
done
echo "clean start"
