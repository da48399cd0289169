#!/usr/bin/env bash
# Whole battles headless: `bulwark --headless --frames 0 --level N --autoplay --seed S` for each level given,
# printing the result line, the battle's frame figures, its speed against real time (from the enemies'
# arrival, the debug line "templates loaded", to the result line, read off the log's millisecond stamps; the
# goal is 200x or more), the whole process's wall time and its peak memory (the goal is 150 MB or less).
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
  /usr/bin/time -f "peak_kb %M wall_s %e" taskset -c 0 "$exe" --headless --frames 0 --level "$level" \
    --autoplay --seed "$seed" --frame-stats --data-dir "$data" --log-level debug >"$log" 2>&1 || status=$?
  grep -o "battle: .*\|frame stats: .*" "$log" | sed "s/^/level $level: /"
  # [hh:mm:ss.mmm] stamps in milliseconds of the day; the battle's own seconds from its result line.
  stamp() { grep -m1 "$1" "$log" | sed -E 's/^\[([0-9]+):([0-9]+):([0-9.]+)\].*/\1 \2 \3/' |
    awk '{printf "%.0f", ($1 * 3600 + $2 * 60 + $3) * 1000}'; }
  start=$(stamp "templates loaded")
  end=$(stamp "battle: level")
  game=$(grep -m1 -o "in [0-9.]* s," "$log" | awk '{print $2}')
  if [ -n "$start" ] && [ -n "$end" ] && [ -n "$game" ]; then
    awk -v s="$start" -v e="$end" -v g="$game" -v l="$level" 'BEGIN {
      ms = e - s; if (ms < 0) ms += 86400000; if (ms < 1) ms = 1;
      printf "level %s: %.1f s of battle in %.3f s real time: %.0fx (goal 200x)\n", l, g, ms / 1000, g * 1000 / ms }'
  fi
  grep -o "wall_s [0-9.]*" "$log" | awk -v l="$level" '{print "level " l ": whole process " $2 " s"}'
  peak=$(grep -o "peak_kb [0-9]*" "$log" | awk '{print $2}')
  echo "level $level: peak memory $((peak / 1024)) MB (goal 150 MB), exit $status"
  rm -rf "$data" "$log"
done
