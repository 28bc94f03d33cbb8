# Sourced by the shell scenarios that kill the game at a chosen moment.
# kill_at FILE PID SECONDS: waits until FILE is written (the run's dump at the moment to kill), then
# kills PID with SIGKILL and reaps it. Returns 1, after reaping PID, when the run ended or SECONDS
# passed before FILE came.
kill_at() {
  local file="$1" pid="$2" tries=$(($3 * 20))
  for _ in $(seq 1 "$tries"); do
    [ -s "$file" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$file" ]; then
    wait "$pid"
    return 1
  fi
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}
