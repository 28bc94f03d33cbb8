#!/usr/bin/env bash
# Checks that the game's folders form layers: a file may include only its own folder or a folder
# below it. Prints every include that points up and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../game"
# Bottom to top; folders on one line share a layer.
layers=(
  "state data"
  "feedback"
  "services"
  "hud"
  "play"
  "character"
  "weapons"
  "ui"
  "startup"
  "scene"
)
declare -A rank
for i in "${!layers[@]}"; do
  for f in ${layers[$i]}; do rank[$f]=$i; done
done
status=0
for dir in */; do
  dir=${dir%/}
  if [ -z "${rank[$dir]+x}" ]; then
    echo "game/$dir: not in the layer list of tools/check-layers.sh"
    status=1
    continue
  fi
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's#.*"game/([a-z]+)/.*#\1#' <<<"$hit")
    [ -n "${rank[$target]+x}" ] || continue
    if [ "${rank[$target]}" -gt "${rank[$dir]}" ]; then
      echo "game/$file includes game/$target (a higher layer than $dir)"
      status=1
    fi
  done < <(grep -rHn '#include "game/' "$dir" || true)
done
exit $status
