#!/usr/bin/env bash
# Fails when an #include runs against the folder order. Inside core/ the folders form a DAG:
#   notifications <- framework <- data, assets <- services <- ui <- app
# A file may include its own folder and any folder below it, never one above. engine/ never includes game code,
# and core/ never includes the game folders above it (battle, ads, progression, meta, app): those reach core
# through hooks that the composition root installs.
set -euo pipefail
cd "$(dirname "$0")/../.."

rank() {
    case "$1" in
        notifications) echo 0 ;;
        framework) echo 1 ;;
        data | assets) echo 2 ;;
        services) echo 3 ;;
        ui) echo 4 ;;
        app) echo 5 ;;
        *) echo -1 ;;
    esac
}

faults=0
report() {
    echo "$1"
    faults=$((faults + 1))
}

# Lines look like: core/ui/panel_view.cpp:3:#include "core/app/app_facade.h"
while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    [[ $target == core/* ]] || continue
    from=$(cut -d/ -f2 <<<"$file")
    to=$(cut -d/ -f2 <<<"$target")
    from_rank=$(rank "$from")
    to_rank=$(rank "$to")
    if ((from_rank < 0)); then
        report "$file: core/$from is not in the folder order; add it to $0"
    elif ((to_rank < 0)); then
        report "$file includes $target: core/$to is not in the folder order"
    elif ((to_rank > from_rank)); then
        report "$file (core/$from) includes $target from the higher folder core/$to"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' core --include='*.h' --include='*.cpp' || true)

while IFS= read -r line; do
    report "core includes a game folder above it: $line"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(battle|ads|progression|meta|app)/' core \
    --include='*.h' --include='*.cpp' || true)

while IFS= read -r line; do
    report "engine includes game code: $line"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(core|battle|ads|progression|meta|app)/' engine \
    --include='*.h' --include='*.cpp' || true)

while IFS= read -r line; do
    report "core includes a game folder above it: $line"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(battle|ads|progression|meta|app)/' core \
    --include='*.h' --include='*.cpp' || true)

if ((faults > 0)); then
    echo "include layers: $faults fault(s)"
    exit 1
fi
echo "include layers: clean"
