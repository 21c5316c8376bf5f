#!/usr/bin/env bash
# Makes the game's sound effects and music loops in assets/audio/ (small 22 kHz mono OGG files).
# Needs: sox (with OGG support) and espeak-ng, from Debian: apt-get install -y sox espeak-ng.
# Neither the build nor the tests need them; the generated files are committed.
set -euo pipefail
OUT="$(cd "$(dirname "$0")/.." && pwd)/assets/audio"
TMP="$(mktemp -d)"; trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
R=(-r 22050 -c 1)

ogg() { sox "$1" "${R[@]}" -C 3 "$OUT/$2.ogg" norm -3; }

# A short note: name, frequency, length (s), wave.
note() { sox -n "${R[@]}" "$TMP/$1.wav" synth "$3" "${4:-sine}" "$2" fade q 0.005 "$3" 0.05; }

# Button click: a bright tick with a fast decay.
sox -n "${R[@]}" "$TMP/click.wav" synth 0.06 square 1400 fade q 0 0.06 0.05 vol 0.6
ogg "$TMP/click.wav" click

# Step complete pool: three rising chimes in different keys.
i=1
for chord in "660 880" "587 784" "698 932"; do
  set -- $chord
  note a "$1" 0.12 sine; note b "$2" 0.22 sine
  sox "$TMP/a.wav" "$TMP/b.wav" "$TMP/step$i.wav" reverb 20
  ogg "$TMP/step$i.wav" "step_$i"; i=$((i + 1))
done

# Task complete: a soft pluck.
sox -n "${R[@]}" "$TMP/task.wav" synth 0.3 pluck 880 fade q 0 0.3 0.2
ogg "$TMP/task.wav" task_complete

# Tick (stars landing on the completion panel).
sox -n "${R[@]}" "$TMP/tick.wav" synth 0.12 sine 1760 sine 2640 fade q 0 0.12 0.1
ogg "$TMP/tick.wav" tick

# Level complete pool: two fanfares.
for k in 1 2; do
  if [ $k -eq 1 ]; then notes="523 659 784 1047"; else notes="587 740 880 1175"; fi
  parts=(); j=0
  for f in $notes; do j=$((j + 1)); len=0.14; [ $j -eq 4 ] && len=0.5
    note "f$k$j" "$f" "$len" square; parts+=("$TMP/f$k$j.wav"); done
  sox "${parts[@]}" "$TMP/lc$k.wav" vol 0.5 reverb 30
  ogg "$TMP/lc$k.wav" "level_complete_$k"
done

# Complete (the panel opening): a sparkly up-sweep.
sox -n "${R[@]}" "$TMP/complete.wav" synth 0.6 sine 600-1800 fade q 0 0.6 0.3 tremolo 18 60
ogg "$TMP/complete.wav" complete

# Fail: a falling sad trombone.
note g1 392 0.25 sawtooth; note g2 370 0.25 sawtooth; note g3 349 0.25 sawtooth
sox -n "${R[@]}" "$TMP/g4.wav" synth 0.7 sawtooth 330-300 fade q 0 0.7 0.3
sox "$TMP/g1.wav" "$TMP/g2.wav" "$TMP/g3.wav" "$TMP/g4.wav" "$TMP/fail.wav" vol 0.4 lowpass 1800
ogg "$TMP/fail.wav" fail

# The patient's voice: pain pool and the welcome line.
k=1
for word in "Ouch!" "Ow, ow!" "Aah!"; do
  espeak-ng -v en+f3 -p 70 -s 150 -w "$TMP/p$k.wav" "$word"
  sox "$TMP/p$k.wav" "$TMP/pain$k.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
  ogg "$TMP/pain$k.wav" "pain_$k"; k=$((k + 1))
done
espeak-ng -v en+m3 -p 55 -s 140 -w "$TMP/w.wav" "Welcome to Tiny Clinic!"
sox "$TMP/w.wav" "$TMP/welcome.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
ogg "$TMP/welcome.wav" welcome

# Music loops: a bouncy menu tune and a calmer one for treatment, 8 bars each.
melody() { # name, tempo note length, notes...
  local name=$1 len=$2; shift 2; local parts=() n=0
  for f in "$@"; do n=$((n + 1))
    if [ "$f" = 0 ]; then sox -n "${R[@]}" "$TMP/$name$n.wav" trim 0 "$len"
    else sox -n "${R[@]}" "$TMP/$name$n.wav" synth "$len" triangle "$f" fade q 0.01 "$len" 0.08 vol 0.5; fi
    parts+=("$TMP/$name$n.wav"); done
  sox "${parts[@]}" "$TMP/$name.wav"
}
bass() { # name, note length, notes...
  local name=$1 len=$2; shift 2; local parts=() n=0
  for f in "$@"; do n=$((n + 1))
    sox -n "${R[@]}" "$TMP/$name$n.wav" synth "$len" sine "$f" fade q 0.01 "$len" 0.1 vol 0.6
    parts+=("$TMP/$name$n.wav"); done
  sox "${parts[@]}" "$TMP/$name.wav"
}
melody mm 0.2 523 659 784 659 587 698 880 698 523 659 784 1047 988 784 659 0 \
              587 698 880 698 523 659 784 659 698 880 1047 880 784 659 523 0
bass mb 0.8 131 147 131 196 147 131 196 131
sox -m "$TMP/mm.wav" "$TMP/mb.wav" "$TMP/menu.wav" reverb 25
ogg "$TMP/menu.wav" music_menu
melody gm 0.3 392 494 587 494 440 523 659 523 392 494 587 784 740 587 494 0 \
              440 523 659 523 392 494 587 494
bass gb 1.2 98 110 98 147 110 98
sox -m "$TMP/gm.wav" "$TMP/gb.wav" "$TMP/game.wav" reverb 30
ogg "$TMP/game.wav" music_game

echo "sounds written to $OUT"
