#!/usr/bin/env bash
# Whole battles headless on one core, each in its own process with fresh saves:
# `bulwark --headless --frames 0 --level N --autoplay --seed S --frame-stats`. For each level it prints the
# result line and the battle's frame figures (logic mean, p99 and longest per frame, render excluded; game
# seconds against real seconds; peak resident memory), then the campaign's speed over all the levels run.
# Goals: logic mean <= 0.5 ms and p99 <= 1 ms a frame, peak memory <= 150 MB, campaign >= 200x real time.
# Usage: bench/battle/battle_bench.sh [build dir] [seed] [levels...]   (default levels: 10, then 1..10)
set -euo pipefail
build=${1:-build/release}
seed=${2:-1}
shift $(( $# > 2 ? 2 : $# )) || true
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(10 1 2 3 4 5 6 7 8 9)
exe="$build/app/bulwark"
[ -x "$exe" ] || { echo "no $exe: build the bulwark target first" >&2; exit 2; }
game_total=0
real_total=0
for level in "${levels[@]}"; do
  data=$(mktemp -d)
  log=$(mktemp)
  status=0
  taskset -c 0 "$exe" --headless --frames 0 --level "$level" --autoplay --seed "$seed" --frame-stats \
    --data-dir "$data" >"$log" 2>&1 || status=$?
  result=$(grep -o "battle: level .*" "$log" | tail -1 || true)
  stats=$(grep -o "frame stats: .*" "$log" | tail -1 || true)
  echo "level $level: ${result:-no result line} (exit $status)"
  echo "level $level: ${stats:-no frame stats}"
  if [[ $stats =~ ([0-9.]+)\ s\ of\ battle\ in\ ([0-9.]+)\ s\ real ]]; then
    game_total=$(awk -v a="$game_total" -v b="${BASH_REMATCH[1]}" 'BEGIN { print a + b }')
    real_total=$(awk -v a="$real_total" -v b="${BASH_REMATCH[2]}" 'BEGIN { print a + b }')
  fi
  rm -rf "$data" "$log"
done
awk -v g="$game_total" -v r="$real_total" -v n="${#levels[@]}" 'BEGIN {
  printf "all %d battles: %.1f s of battle in %.3f s real time (%.0fx, goal 200x)\n", n, g, r, (r > 0 ? g / r : 0) }'
