#!/usr/bin/env bash
# The long soak: the game scene under AddressSanitizer and UndefinedBehaviorSanitizer for many
# rounds of every weapon, drags, throws, panels and knock-outs (tests/game/SoakTest.cpp), checking
# that pools stay bounded and the heap flat. docs/reliability.md keeps the last figures.
#   bash scripts/soak.sh [ROUNDS]   (40 rounds: about an hour of game time)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-40}"
bash scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(nproc)" --target test_game
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
BONKADOO_SOAK_ROUNDS="$rounds" build/debug/tests/test_game --gtest_filter='SoakTest.*' 2>&1 |
  grep -v '^audio:\|^attribution:'
