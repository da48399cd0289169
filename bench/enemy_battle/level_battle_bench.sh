#!/usr/bin/env bash
# Whole battles headless: `bulwark --headless --frames 0 --level N --autoplay --seed S` for each level given,
# printing the result line, the battle's frame figures and speed against real time (from the enemies' arrival to the result;
# the goal is 200x or more) and the process's peak memory (the goal is 150 MB or less).
# Usage: bench/enemy_battle/level_battle_bench.sh [build dir] [seed] [levels...]
set -euo pipefail
build=${1:-build/release}
seed=${2:-3}
shift $(( $# > 2 ? 2 : $# )) || true
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(1)
exe="$build/app/bulwark"
for level in "${levels[@]}"; do
  data=$(mktemp -d)
  log=$(mktemp)
  status=0
  /usr/bin/time -f "peak_kb %M" taskset -c 0 "$exe" --headless --frames 0 --level "$level" --autoplay \
    --seed "$seed" --frame-stats --data-dir "$data" >"$log" 2>&1 || status=$?
  grep -o "battle: .*\|frame stats: .*" "$log" | sed "s/^/level $level: /"
  peak=$(grep -o "peak_kb [0-9]*" "$log" | awk '{print $2}')
  echo "level $level: peak memory $((peak / 1024)) MB (goal 150 MB), exit $status"
  rm -rf "$data" "$log"
done
