#!/usr/bin/env bash
# Builds the release benchmarks and runs them: the engine against bare Box2D in one process
# (ratios), the store's frame-time histogram (worst and 99.9th percentile over the median), and
# the time to the first frame (median of runs). Each section names the command that reproduces it.
# Extra arguments go to every Google Benchmark program (e.g. --benchmark_filter=Busy).
# BENCH_CALLGRIND=1 also counts the engine's own instructions per body per frame in the busy scene
# (valgrind, about three minutes).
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

if [ "${BENCH_CALLGRIND:-0}" = 1 ] && command -v valgrind >/dev/null; then
  out="$(mktemp)"
  echo "== engine instructions per body per frame, busy scene    reproduce: (cd build/release && valgrind --tool=callgrind --callgrind-out-file=OUT bench/bench_busy --benchmark_filter='scale:1/')"
  valgrind --tool=callgrind --callgrind-out-file="$out" bench/bench_busy --benchmark_filter='scale:1/' >/dev/null 2>&1
  # The engine's frame less its own Box2D step (callbacks into the engine from inside the step are
  # left in the step), over 3000 frames of 200 bodies.
  callgrind_annotate --inclusive=yes --tree=caller "$out" 2>/dev/null | awk '
    /^ *[0-9,]+ .* < / {buf = buf "\n" $0; next}
    /^ *[0-9,]+ .* \* / {
      if ($0 ~ /b2World::Step/) {n = split(buf, l, "\n"); for (i = 1; i <= n; ++i) if (l[i] ~ /PhysicsWorld::fixedStep/) {split(l[i], w, " "); gsub(",", "", w[1]); step = w[1]}}
      if ($0 ~ /bk::Runtime::frame\(float\)/) {gsub(",", "", $1); frame = $1}
    }
    {buf = ""}
    END {if (frame > 0 && step > 0) printf "%.0f instructions per body per frame (frame %.0f, its Box2D step %.0f)\n", (frame - step) / 600000, frame, step}'
  rm -f "$out"
fi

game="$root/build/release/app/bonkadoo"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# A data folder past the first-launch questions (birth year, consent), so the game scene follows the loading scene.
printf 'set ConfirmYear int 1\nset ConsentStatus int 2\nframes 1\n' >"$data/seed.txt"
"$game" --headless --data-dir "$data/save" --script "$data/seed.txt" >/dev/null 2>&1

median_of() {  # median first-frame time of 11 runs of the given command
  for _ in $(seq 1 11); do "$@" 2>&1 | sed -n 's/^timing: first frame done \([0-9.]*\) ms.*/\1/p'; done |
    sort -n | awk '{v[NR]=$1} END {printf "median %.1f ms (min %.1f, max %.1f, %d runs)\n", v[int((NR+1)/2)], v[1], v[NR], NR}'
}

echo "== cold start to the first frame, headless    reproduce: $game --headless --frames 1 --timing --data-dir DIR"
median_of "$game" --headless --frames 1 --timing --data-dir "$data/save"
"$game" --headless --frames 1 --timing --data-dir "$data/save" 2>&1 | grep '^timing'

if command -v xvfb-run >/dev/null; then
  win=(xvfb-run -a -s "-screen 0 1280x720x24" env -u SDL_VIDEODRIVER "$game" --timing --ad-fill 0 --consent decline --data-dir "$data/save")
  echo "== the window's first frame, under Xvfb    reproduce: ${win[*]} --frames 1"
  median_of "${win[@]}" --frames 1
  echo "== frames over 33 ms through the loading scene and the game scene's first 60 frames    reproduce: ${win[*]} --frames 300"
  "${win[@]}" --frames 300 2>&1 | grep '^timing'
else
  echo "== the window's first frame: skipped (no xvfb-run)"
fi
