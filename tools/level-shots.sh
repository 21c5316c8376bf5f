#!/bin/sh
# Start and completion screenshots of every level, for a look at the content after a change:
#   tools/level-shots.sh [BINARY] [OUTDIR]      (defaults: build/release/tiny-clinic, level-shots)
# Writes OUTDIR/levelNN_start.png (the level in view, dialogue typed) and OUTDIR/levelNN_done.png
# (the completion panel after the solver played it). Clock and seed are fixed so two runs compare.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/release/tiny-clinic}
out=${2:-level-shots}
levels=$(ls "$here/assets/Levels" | grep -c '^[0-9]*\.json$')
[ -x "$bin" ] || { echo "level-shots: no binary at $bin" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

n=1
while [ "$n" -le "$levels" ]; do
    name=$(printf 'level%02d' "$n")
    cat > "$work/script.txt" <<EOF
wait 8
call MenuUI_Manager.Goto_LevelSelection
wait 1
call LevelSelection_Manager.LoadLevel $((n - 1))
wait 5
shot ${name}_start
solve
wait 2.5
shot ${name}_done
EOF
    rm -rf "$work/data" "$work/shots"
    if ! "$bin" --assets "$here/assets" --headless --offline --data-dir "$work/data" --screenshot-dir "$work/shots" \
        --script "$work/script.txt" --clock 2026-12-23T10:00:00+00:00 --seed 7 > "$work/log.txt" 2>&1; then
        echo "level-shots: level $n did not run through:" >&2
        grep -v '^\[log\]' "$work/log.txt" | tail -5 >&2
        exit 1
    fi
    cp "$work/shots/${name}_start.png" "$work/shots/${name}_done.png" "$out/"
    n=$((n + 1))
done
echo "level-shots: $levels levels in $out"
