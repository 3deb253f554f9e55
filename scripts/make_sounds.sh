#!/usr/bin/env bash
# Builds every game sound from synth notes with sox, so the sounds live in the repo as this script.
# Output goes to content/sounds/: all mono, 22050 Hz, 16-bit.
#   click.wav  soft pop for buttons            clear.wav  bright chime when pieces clear
#   swap.wav   short whoosh when pieces swap   refuse.wav low bonk for a swap that makes no match
#   win.wav    rising arpeggio                  lose.wav   falling, wobbly phrase
#   special_made.wav  sparkle when a line of four or five leaves a special piece
#   special_fired.wav sweeping zap when a row, column or rainbow piece goes off
#   obstacle_hit.wav  dull knock when an obstacle takes a hit and stays
#   obstacle_broken.wav crunch and chime when an obstacle is gone
#   star.wav   bright ping for each star on the results card
#   music.ogg  gentle 16 s loop (music.wav when this sox has no Ogg Vorbis support)
# Run again at any time; the output is the same each run (sox -R keeps noise and dither repeatable).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/content/sounds"
RATE=22050
# Notes are synthesised at 44100 Hz (sox's pluck needs it, and an eighth note at 120 bpm is then a
# whole 11025 samples) and only the finished sounds are written at RATE.
SYNTH_RATE=44100

if ! command -v sox >/dev/null 2>&1; then
  echo "sox not found, installing it"
  if [ "$(id -u)" -ne 0 ]; then
    sudo apt-get install -y sox
  else
    apt-get install -y sox
  fi
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# Working files and finished files each share one format.
WFMT=(-r "$SYNTH_RATE" -b 32 -c 1)
FMT=(-r "$RATE" -b 16 -c 1)

# gen OUT.wav EFFECTS...  : render a working file from the null input.
gen() {
  local out="$1"
  shift
  sox -R -r "$SYNTH_RATE" -c 1 -n "${WFMT[@]}" "$out" "$@"
}

# finish IN.wav OUT EFFECTS... : write a finished sound at the game's rate.
finish() {
  local in="$1" out="$2"
  shift 2
  sox -R "$in" "${FMT[@]}" "$out" "$@"
}

# hz MIDI_NOTE : frequency of a MIDI note (69 = A4 = 440 Hz).
hz() {
  awk -v m="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ ((m - 69) / 12) }'
}

# mul A B : A * B with four decimals, for note start times.
mul() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a * b }'
}

# mix OUT.wav IN.wav... : add the inputs, each scaled by 1/count so the sum cannot clip, then bring
# the peak to -1 dBFS.
mix() {
  local out="$1"
  shift
  local args=()
  local f share
  share="$(awk -v n="$#" 'BEGIN { printf "%.4f", 1 / n }')"
  for f in "$@"; do
    args+=(-v "$share" "$f")
  done
  sox -R -m "${args[@]}" "${WFMT[@]}" "$WORK/mixraw.wav"
  sox -R "$WORK/mixraw.wav" "${WFMT[@]}" "$out" gain -n -1
}

# ---------------------------------------------------------------- click: a 60 ms soft pop
gen "$WORK/click.wav" synth 0.06 sine 760-260 fade q 0.002 0.06 0.05 lowpass 3000
finish "$WORK/click.wav" "$OUT/click.wav" gain -n -3

# ---------------------------------------------------------------- clear: a 200 ms bright chime
# Three bell partials (G6, D7, G7) with a quick attack and a long logarithmic decay.
gen "$WORK/clear_a.wav" synth 0.2 sine 1568 fade q 0.002 0.2 0.19
gen "$WORK/clear_b.wav" synth 0.2 sine 2349 fade q 0.002 0.2 0.17 vol 0.6
gen "$WORK/clear_c.wav" synth 0.2 sine 3136 fade q 0.002 0.2 0.12 vol 0.35
mix "$WORK/clear_mix.wav" "$WORK/clear_a.wav" "$WORK/clear_b.wav" "$WORK/clear_c.wav"
finish "$WORK/clear_mix.wav" "$OUT/clear.wav" gain -n -1

# ---------------------------------------------------------------- swap: a 120 ms whoosh
# Band-limited noise swelling in and out, with a faint rising tone underneath for a sliding feel.
gen "$WORK/swap_noise.wav" synth 0.12 pinknoise sinc 500-3500 fade t 0.05 0.12 0.07
gen "$WORK/swap_tone.wav" synth 0.12 sine 300-800 fade t 0.04 0.12 0.06 vol 0.25
mix "$WORK/swap_mix.wav" "$WORK/swap_noise.wav" "$WORK/swap_tone.wav"
finish "$WORK/swap_mix.wav" "$OUT/swap.wav" gain -n -4

# ---------------------------------------------------------------- refuse: a low bonk
# A falling low sine with a little square-wave body, muffled so it sounds like knocking on wood.
gen "$WORK/refuse_a.wav" synth 0.2 sine 210-85 fade q 0.003 0.2 0.16
gen "$WORK/refuse_b.wav" synth 0.2 square 105-60 fade q 0.003 0.2 0.18 vol 0.18
mix "$WORK/refuse_mix.wav" "$WORK/refuse_a.wav" "$WORK/refuse_b.wav"
finish "$WORK/refuse_mix.wav" "$OUT/refuse.wav" lowpass 900 gain -n -2

# ---------------------------------------------------------------- special_made: a 300 ms sparkle
# Four quick high sine blips rising over an E major shape, each with a short tail.
sparkle_parts=()
i=0
for m in 88 92 95 100; do
  start="$(mul "$i" 0.05)"
  gen "$WORK/sparkle_$i.wav" synth 0.15 sine "$(hz "$m")" fade q 0.002 0.15 0.12 pad "$start"
  sparkle_parts+=("$WORK/sparkle_$i.wav")
  i=$((i + 1))
done
mix "$WORK/sparkle_mix.wav" "${sparkle_parts[@]}"
finish "$WORK/sparkle_mix.wav" "$OUT/special_made.wav" gain -n -3

# ---------------------------------------------------------------- special_fired: a 350 ms zap
# A square tone sweeping down from high to low over a noise swish that follows it.
gen "$WORK/zap_tone.wav" synth 0.35 square 2400-300 fade q 0.003 0.35 0.25 vol 0.4
gen "$WORK/zap_noise.wav" synth 0.35 whitenoise sinc 1200-6000 fade t 0.01 0.35 0.3 vol 0.5
mix "$WORK/zap_mix.wav" "$WORK/zap_tone.wav" "$WORK/zap_noise.wav"
finish "$WORK/zap_mix.wav" "$OUT/special_fired.wav" lowpass 5000 gain -n -4

# ---------------------------------------------------------------- obstacle_hit: a 150 ms knock
# A short low thump with a brown-noise crack, like a tap on stone.
gen "$WORK/knock_a.wav" synth 0.15 sine 160-90 fade q 0.002 0.15 0.12
gen "$WORK/knock_b.wav" synth 0.15 brownnoise fade q 0.001 0.15 0.14 vol 0.6
mix "$WORK/knock_mix.wav" "$WORK/knock_a.wav" "$WORK/knock_b.wav"
finish "$WORK/knock_mix.wav" "$OUT/obstacle_hit.wav" lowpass 1800 gain -n -3

# ---------------------------------------------------------------- obstacle_broken: crunch and chime
# A burst of filtered noise for the break, then a small rising two-note chime (C6, G6).
gen "$WORK/break_noise.wav" synth 0.25 pinknoise sinc 300-4000 fade q 0.001 0.25 0.22
gen "$WORK/break_c.wav" synth 0.3 sine "$(hz 84)" fade q 0.003 0.3 0.25 vol 0.5 pad 0.08
gen "$WORK/break_g.wav" synth 0.3 sine "$(hz 91)" fade q 0.003 0.3 0.25 vol 0.5 pad 0.16
mix "$WORK/break_mix.wav" "$WORK/break_noise.wav" "$WORK/break_c.wav" "$WORK/break_g.wav"
finish "$WORK/break_mix.wav" "$OUT/obstacle_broken.wav" gain -n -3

# ---------------------------------------------------------------- star: a 400 ms ping
# A bright bell on A6 with a fifth above, ringing out.
gen "$WORK/star_a.wav" synth 0.4 sine "$(hz 93)" fade q 0.002 0.4 0.36
gen "$WORK/star_b.wav" synth 0.4 sine "$(hz 100)" fade q 0.002 0.4 0.25 vol 0.4
mix "$WORK/star_mix.wav" "$WORK/star_a.wav" "$WORK/star_b.wav"
finish "$WORK/star_mix.wav" "$OUT/star.wav" gain -n -2

# ---------------------------------------------------------------- win: a rising arpeggio, about 1 s
# C5 E5 G5 C6 one after another, each left ringing, then a C major chord on top.
win_parts=()
i=0
for m in 72 76 79 84; do
  start="$(mul "$i" 0.13)"
  gen "$WORK/win_$i.wav" synth 0.4 pluck "$(hz "$m")" fade q 0.003 0.4 0.3 pad "$start"
  win_parts+=("$WORK/win_$i.wav")
  i=$((i + 1))
done
for m in 84 88 91; do
  gen "$WORK/win_$i.wav" synth 0.5 sine "$(hz "$m")" fade q 0.01 0.5 0.4 vol 0.45 pad 0.52
  win_parts+=("$WORK/win_$i.wav")
  i=$((i + 1))
done
mix "$WORK/win_mix.wav" "${win_parts[@]}"
finish "$WORK/win_mix.wav" "$OUT/win.wav" trim 0 1.02 gain -n -2

# ---------------------------------------------------------------- lose: a short falling phrase
# G4 E4 C4, then a long wobbly B3 sliding down, in a soft triangle tone.
lose_parts=()
for m in 67 64 60; do
  gen "$WORK/lose_$m.wav" synth 0.22 triangle "$(hz "$m")" fade q 0.01 0.22 0.08
  lose_parts+=("$WORK/lose_$m.wav")
done
gen "$WORK/lose_end.wav" synth 0.55 triangle 247-220 tremolo 6 45 fade q 0.01 0.55 0.35
lose_parts+=("$WORK/lose_end.wav")
sox -R "${lose_parts[@]}" "${WFMT[@]}" "$WORK/lose_cat.wav"
finish "$WORK/lose_cat.wav" "$OUT/lose.wav" lowpass 2500 gain -n -3

# ---------------------------------------------------------------- music: a gentle 16 s loop
# 120 beats per minute, one eighth note = 0.25 s, eight bars of 4/4 over C Am F G | C Am Dm G.
# Each voice is a list of "MIDI_NOTE:EIGHTHS" (note 0 is a rest); notes are rendered and joined.
# Lengths are counted in samples so every voice lines up and the loop is exactly 16 s long.
EIGHTH_SAMPLES=11025

# voice NAME WAVE VOLUME RELEASE_SHARE "NOTES..." : one line of the tune as one file.
voice() {
  local name="$1" wave="$2" vol="$3" release="$4" notes="$5"
  local parts=() n=0 item m len dur
  for item in $notes; do
    m="${item%%:*}"
    len="${item##*:}"
    dur=$((len * EIGHTH_SAMPLES))
    if [ "$m" = 0 ]; then
      gen "$WORK/${name}_$n.wav" trim 0 "${dur}s"
    else
      gen "$WORK/${name}_$n.wav" synth "${dur}s" "$wave" "$(hz "$m")" \
        fade q 0.01 "${dur}s" "$(awk -v d="$dur" -v r="$release" 'BEGIN { printf "%d", d * r }')s" vol "$vol"
    fi
    parts+=("$WORK/${name}_$n.wav")
    n=$((n + 1))
  done
  sox -R "${parts[@]}" "${WFMT[@]}" "$WORK/$name.wav"
}

MELODY="76:2 79:2 81:1 79:1 76:2
        72:3 74:1 76:4
        81:2 79:1 77:1 76:2 74:2
        74:2 76:1 74:1 71:4
        76:2 79:2 84:2 83:1 81:1
        81:2 79:2 76:4
        77:2 76:1 74:1 72:2 74:2
        71:2 72:1 74:1 0:4"

# Broken chords under the tune, one bar per chord: root, third, fifth, third, twice.
arp_bar() {
  echo "$1:1 $2:1 $3:1 $2:1 $1:1 $2:1 $3:1 $2:1"
}
ARP="$(arp_bar 60 64 67) $(arp_bar 57 60 64) $(arp_bar 53 57 60) $(arp_bar 55 59 62)
     $(arp_bar 60 64 67) $(arp_bar 57 60 64) $(arp_bar 50 53 57) $(arp_bar 55 59 62)"

# Bass: chord root on beat one, fifth on beat three.
BASS="48:4 43:4 45:4 40:4 41:4 36:4 43:4 38:4
      48:4 43:4 45:4 40:4 38:4 45:4 43:4 38:4"

voice melody sine 0.5 0.55 "$MELODY"
voice arp pluck 0.28 0.5 "$ARP"
voice bass triangle 0.42 0.6 "$BASS"
mix "$WORK/tune.wav" "$WORK/melody.wav" "$WORK/arp.wav" "$WORK/bass.wav"

# Play the tune twice through a small reverb and keep the second pass: its start then carries the
# reverb tail of the end, so the loop point is seamless.
LOOP_SAMPLES=$((64 * EIGHTH_SAMPLES))
sox -R "$WORK/tune.wav" "$WORK/tune.wav" "${WFMT[@]}" "$WORK/tune2.wav"
sox -R "$WORK/tune2.wav" "${WFMT[@]}" "$WORK/tune2_rev.wav" gain -6 reverb 35 50 60
sox -R "$WORK/tune2_rev.wav" "${WFMT[@]}" "$WORK/loop.wav" trim "${LOOP_SAMPLES}s" "${LOOP_SAMPLES}s"
finish "$WORK/loop.wav" "$WORK/music.wav" gain -n -3

rm -f "$OUT/music.ogg" "$OUT/music.wav"
if sox -h 2>/dev/null | grep -qw vorbis; then
  sox -R "$WORK/music.wav" -r "$RATE" -c 1 -C 2 "$OUT/music.ogg"
else
  # No Vorbis in this sox: keep plain 16-bit PCM (about 700 KB for the 16 s loop).
  cp "$WORK/music.wav" "$OUT/music.wav"
fi

ls -l "$OUT"
