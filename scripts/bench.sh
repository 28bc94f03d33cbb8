#!/usr/bin/env bash
# Builds the release benchmarks and runs them: the engine against bare Box2D in one process
# (ratios), the store's frame-time histogram (worst and 99.9th percentile over the median), and
# the time to the first frame (median of runs). Each section names the command that reproduces it.
# Extra arguments go to every Google Benchmark program (e.g. --benchmark_filter=Busy).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd build/release
for b in bench/bench_*; do
  [ -x "$b" ] || continue
  args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
  echo "== $(basename "$b")    reproduce: (cd build/release && $b ${args[*]})"
  "$b" "${args[@]}"
done

game="$root/build/release/app/bonkadoo"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A data folder past the first-launch questions, so the game scene follows the loading scene.
printf 'set ConfirmYear int 1\nframes 1\n' >"$data/seed.txt"
"$game" --headless --data-dir "$data/save" --script "$data/seed.txt" >/dev/null 2>&1

median_of() {  # median first-frame time of 11 runs of the given command
  for _ in $(seq 1 11); do "$@" 2>&1 | sed -n 's/^timing: first frame done \([0-9.]*\) ms.*/\1/p'; done |
    sort -n | awk '{v[NR]=$1} END {printf "median %.1f ms (min %.1f, max %.1f, %d runs)\n", v[int((NR+1)/2)], v[1], v[NR], NR}'
}

echo "== cold start to the first frame, headless    reproduce: $game --headless --frames 1 --timing --data-dir DIR"
median_of "$game" --headless --frames 1 --timing --data-dir "$data/save"
"$game" --headless --frames 1 --timing --data-dir "$data/save" 2>&1 | grep '^timing'

if command -v xvfb-run >/dev/null; then
  win=(xvfb-run -a -s "-screen 0 1280x720x24" env -u SDL_VIDEODRIVER "$game" --timing --data-dir "$data/save")
  echo "== the window's first frame, under Xvfb    reproduce: ${win[*]} --frames 1"
  median_of "${win[@]}" --frames 1
  echo "== frames over 33 ms through the loading scene and the game scene's first 60 frames    reproduce: ${win[*]} --frames 300"
  "${win[@]}" --frames 300 2>&1 | grep '^timing'
else
  echo "== the window's first frame: skipped (no xvfb-run)"
fi
