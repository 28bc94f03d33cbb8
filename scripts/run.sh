#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it in a window.
# Extra arguments go to the game (for example --demo, or --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target bonkadoo -j"$(nproc)"
exec ./build/release/app/bonkadoo "$@"
