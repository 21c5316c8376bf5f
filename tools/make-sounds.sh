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
for word in "Ouch!" "Ow, ow!" "Aah!" "Eek!" "Oof!" "Ooh, that stings!"; do
  espeak-ng -v "$(case $k in 1|4) echo en+f4;; 2|5) echo en+m3;; *) echo en+f3;; esac)" -p "$(case $k in 1|4) echo 90;; 2|5) echo 45;; *) echo 70;; esac)" -s 150 -w "$TMP/p$k.wav" "$word"
  sox "$TMP/p$k.wav" "$TMP/pain$k.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
  ogg "$TMP/pain$k.wav" "pain_$k"; k=$((k + 1))
done
espeak-ng -v en+m3 -p 55 -s 140 -w "$TMP/w.wav" "Welcome to Tiny Clinic!"
sox "$TMP/w.wav" "$TMP/welcome.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
ogg "$TMP/welcome.wav" welcome

# Instruments: one sound each, played by the step that uses it (assets/audio/care/).
mkdir -p "$OUT/care" "$OUT/voice"
care() { sox "$TMP/$1.wav" "${R[@]}" -C 3 "$OUT/care/$1.ogg" norm -4; }
noise() { sox -n "${R[@]}" "$TMP/$1.wav" synth "$2" "${4:-pinknoise}" fade q 0.005 "$2" "${3:-0.1}"; }
# heartbeat: lub-dub twice
sox -n "${R[@]}" "$TMP/lub.wav" synth 0.09 sine 70 fade q 0.005 0.09 0.06; sox -n "${R[@]}" "$TMP/dub.wav" synth 0.08 sine 90 fade q 0.005 0.08 0.05
sox -n "${R[@]}" "$TMP/gap1.wav" trim 0 0.12; sox -n "${R[@]}" "$TMP/gap2.wav" trim 0 0.45
sox "$TMP/lub.wav" "$TMP/gap1.wav" "$TMP/dub.wav" "$TMP/gap2.wav" "$TMP/lub.wav" "$TMP/gap1.wav" "$TMP/dub.wav" "$TMP/stethoscope.wav"; care stethoscope
# thermometer: three digital beeps
note bp 2100 0.08 square; sox -n "${R[@]}" "$TMP/bg.wav" trim 0 0.1
sox "$TMP/bp.wav" "$TMP/bg.wav" "$TMP/bp.wav" "$TMP/bg.wav" "$TMP/bp.wav" "$TMP/thermometer.wav" vol 0.4; care thermometer
# wipe: a soft swish back and forth
noise sw 0.35 0.25; sox "$TMP/sw.wav" "$TMP/sw.wav" "$TMP/wipe.wav" highpass 1500 lowpass 5000; care wipe
# spray: a hiss
noise spray 0.8 0.3 whitenoise; sox "$TMP/spray.wav" "$TMP/spray2.wav" highpass 3500; mv "$TMP/spray2.wav" "$TMP/spray.wav"; care spray
# pluck: a pop as the splinter or sting comes out
sox -n "${R[@]}" "$TMP/pluck.wav" synth 0.16 sine 900-180 fade q 0 0.16 0.1; care pluck
# scalpel: a short metallic shing
sox -n "${R[@]}" "$TMP/scalpel.wav" synth 0.5 sine 3100 sine 4650 fade q 0.002 0.5 0.45 tremolo 40 40; care scalpel
# stitch: a quick zip, once per stitch
sox -n "${R[@]}" "$TMP/stitch.wav" synth 0.14 sawtooth 400-1400 fade q 0.005 0.14 0.05 lowpass 3000 vol 0.5; care stitch
# scissors: snip snip
noise sn 0.05 0.04 whitenoise; sox -n "${R[@]}" "$TMP/sg.wav" trim 0 0.12
sox "$TMP/sn.wav" "$TMP/sg.wav" "$TMP/sn.wav" "$TMP/scissors.wav" highpass 2500; care scissors
# plaster: tape pulled and pressed on
noise tape 0.4 0.2 brownnoise; sox "$TMP/tape.wav" "$TMP/plaster.wav" tremolo 60 90 highpass 400; care plaster
# bandage: a slower wrap
noise wrap 0.9 0.3; sox "$TMP/wrap.wav" "$TMP/bandage.wav" tremolo 6 70 bandpass 900 600; care bandage
# drill: the dentist's whine
sox -n "${R[@]}" "$TMP/drill.wav" synth 1.6 sawtooth 1250 fade q 0.08 1.6 0.2 tremolo 30 30 lowpass 4000 vol 0.35; care drill
# light, mirror, magnifier: a soft ding
sox -n "${R[@]}" "$TMP/ding.wav" synth 0.6 sine 1568 sine 2350 fade q 0 0.6 0.55 vol 0.5; care ding
# scanner: a rising sweep and two blips
sox -n "${R[@]}" "$TMP/sweep.wav" synth 0.7 sine 300-1200 fade q 0.02 0.7 0.1 vol 0.4; note bl 1800 0.06 sine; sox -n "${R[@]}" "$TMP/blg.wav" trim 0 0.08
sox "$TMP/sweep.wav" "$TMP/bl.wav" "$TMP/blg.wav" "$TMP/bl.wav" "$TMP/scanner.wav"; care scanner
# x-ray: a low electric hum that swells
sox -n "${R[@]}" "$TMP/xray.wav" synth 1.2 square 110 square 220 fade q 0.3 1.2 0.4 lowpass 900 vol 0.3; care xray
# ice: crunch
noise ice 0.5 0.2 whitenoise; sox "$TMP/ice.wav" "$TMP/ice2.wav" tremolo 25 95 bandpass 2500 1500; mv "$TMP/ice2.wav" "$TMP/ice.wav"; care ice
# swallow: a gulp
sox -n "${R[@]}" "$TMP/gulp.wav" synth 0.22 sine 320-120 fade q 0.01 0.22 0.1; care gulp
# pour: liquid into a spoon or cup
noise pour 1.0 0.3 brownnoise; sox "$TMP/pour.wav" "$TMP/pour2.wav" tremolo 14 60 bandpass 700 400; mv "$TMP/pour2.wav" "$TMP/pour.wav"; care pour
# drops: plip plip
sox -n "${R[@]}" "$TMP/plip.wav" synth 0.12 sine 1600-500 fade q 0 0.12 0.08; sox -n "${R[@]}" "$TMP/pg.wav" trim 0 0.25
sox "$TMP/plip.wav" "$TMP/pg.wav" "$TMP/plip.wav" "$TMP/drops.wav"; care drops
# cream: a squelch
noise cr 0.35 0.2 brownnoise; sox "$TMP/cr.wav" "$TMP/cream.wav" lowpass 500 tremolo 20 80; care cream
# soap: bubbles
parts=(); for f in 500 700 600 900 650 800; do sox -n "${R[@]}" "$TMP/bu$f.wav" synth 0.07 sine "$f-$((f * 2))" fade q 0 0.07 0.05; parts+=("$TMP/bu$f.wav"); done
sox "${parts[@]}" "$TMP/bubbles.wav" reverb 20; care bubbles
# cast: wet plaster wrapped round
noise cast 1.0 0.3; sox "$TMP/cast.wav" "$TMP/cast2.wav" tremolo 4 80 lowpass 1200; mv "$TMP/cast2.wav" "$TMP/cast.wav"; care cast
# mask: gas hiss and a slow breath
noise gas 1.4 0.6; sox "$TMP/gas.wav" "$TMP/mask.wav" tremolo 0.8 70 highpass 800 lowpass 4000; care mask
# suction: a slurp
noise su 0.7 0.2 whitenoise; sox "$TMP/su.wav" "$TMP/suction.wav" bandpass 1800 1200 tremolo 9 50; care suction
# blood pressure pump: three squeezes
noise pf 0.14 0.1; sox -n "${R[@]}" "$TMP/pfg.wav" trim 0 0.2
sox "$TMP/pf.wav" "$TMP/pfg.wav" "$TMP/pf.wav" "$TMP/pfg.wav" "$TMP/pf.wav" "$TMP/pump.wav" lowpass 900; care pump
# reflex hammer: a knock
sox -n "${R[@]}" "$TMP/knock.wav" synth 0.12 sine 180-90 fade q 0 0.12 0.1; care knock
# the lens clicks into the frame
sox -n "${R[@]}" "$TMP/lens.wav" synth 0.05 square 2600 fade q 0 0.05 0.04 vol 0.5; care lens
# a treat at the end: a little jingle
note t1 1047 0.1 sine; note t2 1319 0.1 sine; note t3 1568 0.25 sine
sox "$TMP/t1.wav" "$TMP/t2.wav" "$TMP/t3.wav" "$TMP/treat.wav" reverb 25; care treat

# Reactions of the patient (assets/audio/voice/): children, adults and elders in their own voices.
voice() { # name, espeak voice, pitch, speed, words
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$TMP/v.wav" "$5"
  sox "$TMP/v.wav" "$TMP/$1.wav" silence 1 0.01 1% reverse silence 1 0.01 1% reverse
  sox "$TMP/$1.wav" "${R[@]}" -C 3 "$OUT/voice/$1.ogg" norm -3
}
# name, espeak voice, pitch, speed, words
while read -r name v pitch speed words; do voice "$name" "$v" "$pitch" "$speed" "$words"; done <<'EOF'
child_yay     en+f4   95 170 Yay!
child_thanks  en+f4   95 160 Thank you, doctor!
child_aah     en+f4   90 120 Aaaah
child_giggle  en+f4   99 220 Hee hee!
adult_phew    en+m3   50 140 Phew, much better.
adult_thanks  en+f2   60 150 Thanks, doc!
adult_hmm     en+m3   45 130 Hmm?
adult_cough   en+m3   40 200 Khuh khuh!
adult_achoo   en+f2   60 190 Ah-choo!
elder_thanks  en+m1   30 120 Oh, thank you, dear.
elder_oh      en+f5   45 110 Oh my!
yawn          en+f3   55  90 Haaahm
EOF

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
