#!/usr/bin/env bash
# The screenshot set of the menu and screens, for a look after a change to art, layout or renderer:
#   tools/screenshots.sh [BINARY] [OUTDIR]      (defaults: build/release/tiny-clinic, screenshots)
# Builds nothing. Each script under tools/screenshots/ runs from a fresh data directory with a
# fixed clock and seed, so two runs give the same pictures; its `shot NAME` lines become
# OUTDIR/NAME.png: menu, settings, free_gift, daily, daily_claim, shop, level_selection,
# loading, level, pause, complete, fail, video, video_close, consent. A script's
# NAME.settings.json beside it becomes the run's settings.json in its data directory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/release/tiny-clinic}
out=${2:-screenshots}
[[ -x $bin ]] || { echo "screenshots: no binary at $bin" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count=0
for script in "$here"/tools/screenshots/*.txt; do
    name=$(basename "$script" .txt)
    run=$work/$name
    mkdir -p "$run/data"
    [[ -f ${script%.txt}.settings.json ]] && cp "${script%.txt}.settings.json" "$run/data/settings.json"
    if ! "$bin" --assets "$here/assets" --headless --offline --data-dir "$run/data" --screenshot-dir "$run/shots" \
        --script "$script" --clock 2026-12-23T10:00:00+00:00 --seed 7 > "$run.log" 2>&1; then
        echo "screenshots: $name did not run through:" >&2
        grep -v '^\[log\]' "$run.log" | tail -5 >&2
        exit 1
    fi
    while read -r shot; do
        [[ -f $run/shots/$shot.png ]] || { echo "screenshots: $name made no $shot.png" >&2; exit 1; }
        cp "$run/shots/$shot.png" "$out/"
        count=$((count + 1))
    done < <(sed -n 's/^shot \([A-Za-z0-9_-]*\)$/\1/p' "$script")
done
echo "screenshots: $count pictures in $out"
