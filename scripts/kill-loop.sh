#!/usr/bin/env bash
# The long kill loop: builds the release game and kills it with SIGKILL a thousand times (or N) in
# generated play, checking the store after every kill (tests/kill/kill_loop.py). The figures go
# to build/release/kill-loop.json; docs/reliability.md keeps the last ones.
#   bash scripts/kill-loop.sh [KILLS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
seed=()
[ $# -ge 2 ] && seed=(--seed "$2")
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target bonkadoo
python3 tests/kill/kill_loop.py --exe build/release/app/bonkadoo --kills "$kills" "${seed[@]}" \
  --report build/release/kill-loop.json
