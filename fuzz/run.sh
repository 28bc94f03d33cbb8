#!/usr/bin/env bash
# Runs one fuzz target for a bounded time: first every input of its seed corpus (the regression
# cases among them), then new inputs, which go to a scratch folder so the corpus in the repository
# never changes. A crash keeps its input in the artifacts folder beside the target and fails.
#   fuzz/run.sh BINARY CORPUS SECONDS [more libFuzzer options]
set -u
bin="$1"
corpus="$2"
seconds="$3"
shift 3
[ -x "$bin" ] || { echo "no fuzz target at $bin (build the tests first)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$(dirname "$bin")/artifacts"
mkdir -p "$artifacts"
# The game's readers print one line per bad value; -close_fd_mask=2 keeps that out of the log while
# libFuzzer's and the sanitizers' reports still come through.
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 \
  -artifact_prefix="$artifacts/$(basename "$bin")-" "$@" "$work" "$corpus"
status=$?
if [ "$status" -ne 0 ]; then
  echo "$(basename "$bin"): status $status; the input is in $artifacts (replay: $bin FILE)"
  exit 1
fi
