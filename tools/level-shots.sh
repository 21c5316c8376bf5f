#!/bin/sh
# Start, mid-way and completion screenshots of every level, for a look at the content after a change:
#   tools/level-shots.sh [BINARY] [OUTDIR]      (defaults: build/release/tiny-clinic, level-shots)
# Writes per level OUTDIR/levelNN_start.png (the level in view, dialogue typed), levelNN_mid.png
# (half its steps done by the solver), levelNN_well.png (its last step done, before the
# completion panel) and levelNN_done.png (the completion panel). Clock and seed are fixed so
# two runs compare.
#
#   tools/level-shots.sh --steps [TESTS] [OUTDIR]   (defaults: build/test/tc_tests, level-shots)
# Every step of every level as it begins, once the screen shows it (OUTDIR/levelNN_stepK.png):
# the shipped-levels test photographs what it checks.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--steps" ]; then
    tests=${2:-$here/build/test/tc_tests}
    out=${3:-level-shots}
    [ -x "$tests" ] || { echo "level-shots: no test binary at $tests" >&2; exit 1; }
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    TC_STEP_SHOTS=$out "$tests" --gtest_filter='Level/ShippedLevels.*' > "$out/steps.log" 2>&1 ||
        { echo "level-shots: the shipped-levels test failed, see $out/steps.log" >&2; exit 1; }
    echo "level-shots: $(ls "$out" | grep -c '_step') step pictures in $out"
    exit 0
fi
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
    steps=$(sed -n 's/^ *"totalTask": *\([0-9]*\).*/\1/p' "$here/assets/Levels/$n.json" | head -n 1)
    [ -n "$steps" ] || { echo "level-shots: level $n has no totalTask" >&2; exit 1; }
    cat > "$work/script.txt" <<EOF
wait 8
call MenuUI_Manager.Goto_LevelSelection
wait 1
call LevelSelection_Manager.LoadLevel $((n - 1))
wait 5
shot ${name}_start
solve $(( (steps + 1) / 2 ))
wait 1
shot ${name}_mid
solve $steps
wait 0.6
shot ${name}_well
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
    for shot in start mid well done; do cp "$work/shots/${name}_$shot.png" "$out/"; done
    n=$((n + 1))
done
echo "level-shots: $levels levels in $out"
