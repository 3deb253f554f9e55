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
#   clear_2.wav .. clear_5.wav  the clear chime of a cascade's later steps, each a whole tone higher
#   hint.wav   soft glimmer when the board shows a possible move
#   no_moves.wav shuffle and a turning chord when a board without moves is filled anew
#   cascade.wav rising shimmer when a long cascade is called out
#   running_low.wav two soft ticks when the last moves or seconds begin
#   goal.wav   soft swell when the goal card comes up
#   music.ogg  the map's gentle 16 s loop (music.wav when this sox has no Ogg Vorbis support)
#   music_level.ogg  the levels' livelier 16 s loop, in another key
# Every sound starts at once (no silence before it), so it is heard the moment it is asked for.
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

# ---------------------------------------------------------------- clear_2..5: a cascade climbs
# The same chime, a whole tone higher for each later step of a cascade, and a little shorter.
for step in 2 3 4 5; do
  up="$(awk -v s="$step" 'BEGIN { printf "%.4f", 2 ^ ((s - 1) * 2 / 12) }')"
  gen "$WORK/clear${step}_a.wav" synth 0.18 sine "$(mul 1568 "$up")" fade q 0.002 0.18 0.17
  gen "$WORK/clear${step}_b.wav" synth 0.18 sine "$(mul 2349 "$up")" fade q 0.002 0.18 0.15 vol 0.6
  gen "$WORK/clear${step}_c.wav" synth 0.18 sine "$(mul 3136 "$up")" fade q 0.002 0.18 0.1 vol 0.35
  mix "$WORK/clear${step}_mix.wav" "$WORK/clear${step}_a.wav" "$WORK/clear${step}_b.wav" \
    "$WORK/clear${step}_c.wav"
  finish "$WORK/clear${step}_mix.wav" "$OUT/clear_${step}.wav" gain -n -1
done

# ---------------------------------------------------------------- hint: a 300 ms glimmer
# Two soft high sine notes (E6 then B6) with a slow attack, quieter than any clear.
gen "$WORK/hint_a.wav" synth 0.3 sine "$(hz 88)" fade q 0.01 0.3 0.25
gen "$WORK/hint_b.wav" synth 0.3 sine "$(hz 95)" fade q 0.01 0.3 0.2 vol 0.7 pad 0.1
mix "$WORK/hint_mix.wav" "$WORK/hint_a.wav" "$WORK/hint_b.wav"
finish "$WORK/hint_mix.wav" "$OUT/hint.wav" trim 0 0.4 gain -n -8

# ---------------------------------------------------------------- no_moves: shuffle and a turn
# A sweep of noise like pieces swept off the board, then a falling and rising pair of notes
# (G5 down to D5, up to G5): the board turns over.
gen "$WORK/nomoves_noise.wav" synth 0.35 pinknoise sinc 400-5000 fade t 0.01 0.35 0.25 vol 0.6
gen "$WORK/nomoves_a.wav" synth 0.18 triangle "$(hz 79)" fade q 0.005 0.18 0.1 pad 0.12
gen "$WORK/nomoves_b.wav" synth 0.18 triangle "$(hz 74)" fade q 0.005 0.18 0.1 pad 0.28
gen "$WORK/nomoves_c.wav" synth 0.3 triangle "$(hz 79)" fade q 0.005 0.3 0.25 pad 0.44
mix "$WORK/nomoves_mix.wav" "$WORK/nomoves_noise.wav" "$WORK/nomoves_a.wav" \
  "$WORK/nomoves_b.wav" "$WORK/nomoves_c.wav"
finish "$WORK/nomoves_mix.wav" "$OUT/no_moves.wav" lowpass 4000 gain -n -3

# ---------------------------------------------------------------- cascade: a 450 ms shimmer
# A quick rising run (C6 E6 G6 C7) over a noise swell: louder and longer than a clear.
cascade_parts=()
i=0
for m in 84 88 91 96; do
  start="$(mul "$i" 0.06)"
  gen "$WORK/cascade_$i.wav" synth 0.22 square "$(hz "$m")" fade q 0.002 0.22 0.18 vol 0.35 \
    pad "$start"
  cascade_parts+=("$WORK/cascade_$i.wav")
  i=$((i + 1))
done
gen "$WORK/cascade_noise.wav" synth 0.45 whitenoise sinc 3000-9000 fade t 0.05 0.45 0.3 vol 0.25
cascade_parts+=("$WORK/cascade_noise.wav")
mix "$WORK/cascade_mix.wav" "${cascade_parts[@]}"
finish "$WORK/cascade_mix.wav" "$OUT/cascade.wav" lowpass 6000 gain -n -3

# ---------------------------------------------------------------- running_low: two soft ticks
# Two short wooden ticks (A5, then A5 again a little softer), like a clock: kind, not alarming.
gen "$WORK/low_a.wav" synth 0.09 sine "$(hz 81)" fade q 0.001 0.09 0.08
gen "$WORK/low_b.wav" synth 0.09 sine "$(hz 81)" fade q 0.001 0.09 0.08 vol 0.7 pad 0.22
gen "$WORK/low_c.wav" synth 0.3 sine "$(hz 88)" fade q 0.005 0.3 0.26 vol 0.35 pad 0.22
mix "$WORK/low_mix.wav" "$WORK/low_a.wav" "$WORK/low_b.wav" "$WORK/low_c.wav"
finish "$WORK/low_mix.wav" "$OUT/running_low.wav" lowpass 3500 gain -n -4

# ---------------------------------------------------------------- goal: a 400 ms soft swell
# A fifth (C5 and G5) swelling in as the card rises, over a breath of noise.
gen "$WORK/goal_a.wav" synth 0.4 sine "$(hz 72)" fade t 0.03 0.4 0.3
gen "$WORK/goal_b.wav" synth 0.4 sine "$(hz 79)" fade t 0.03 0.4 0.3 vol 0.6
gen "$WORK/goal_n.wav" synth 0.3 pinknoise sinc 800-3000 fade t 0.03 0.3 0.25 vol 0.3
mix "$WORK/goal_mix.wav" "$WORK/goal_a.wav" "$WORK/goal_b.wav" "$WORK/goal_n.wav"
finish "$WORK/goal_mix.wav" "$OUT/goal.wav" gain -n -6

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

# ---------------------------------------------------------------- win: a fanfare, about 1 s
# C5 E5 G5 C6 one after another, each left ringing and doubled by a soft brass (a muffled
# sawtooth), then a C major chord on top.
win_parts=()
i=0
for m in 72 76 79 84; do
  start="$(mul "$i" 0.13)"
  gen "$WORK/win_$i.wav" synth 0.4 pluck "$(hz "$m")" fade q 0.003 0.4 0.3 pad "$start"
  win_parts+=("$WORK/win_$i.wav")
  i=$((i + 1))
done
for m in 72 76 79 84; do
  start="$(mul "$((i - 4))" 0.13)"
  gen "$WORK/win_$i.wav" synth 0.3 sawtooth "$(hz "$m")" lowpass 1600 fade t 0.02 0.3 0.12 vol 0.3 \
    pad "$start"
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

# ---------------------------------------------------------------- lose: a short, kind phrase
# E5 then C5 in a soft triangle tone, the second left to ring over a quiet G4: a "never mind",
# not a buzzer.
gen "$WORK/lose_a.wav" synth 0.25 triangle "$(hz 76)" fade q 0.01 0.25 0.1
gen "$WORK/lose_b.wav" synth 0.6 triangle "$(hz 72)" fade q 0.01 0.6 0.45 pad 0.22
gen "$WORK/lose_c.wav" synth 0.6 sine "$(hz 67)" fade q 0.02 0.6 0.45 vol 0.4 pad 0.22
mix "$WORK/lose_mix.wav" "$WORK/lose_a.wav" "$WORK/lose_b.wav" "$WORK/lose_c.wav"
finish "$WORK/lose_mix.wav" "$OUT/lose.wav" lowpass 2500 gain -n -4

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

# loop NAME MELODY_WAVE "MELODY" "ARP" "BASS" : the three voices mixed into one seamless 16 s
# loop, written as NAME.ogg (NAME.wav without Vorbis).
loop() {
  local name="$1" wave="$2"
  voice melody "$wave" 0.5 0.55 "$3"
  voice arp pluck 0.28 0.5 "$4"
  voice bass triangle 0.42 0.6 "$5"
  mix "$WORK/tune.wav" "$WORK/melody.wav" "$WORK/arp.wav" "$WORK/bass.wav"

  # Play the tune twice through a small reverb and keep the second pass: its start then carries
  # the reverb tail of the end, so the loop point is seamless.
  local loop_samples=$((64 * EIGHTH_SAMPLES))
  sox -R "$WORK/tune.wav" "$WORK/tune.wav" "${WFMT[@]}" "$WORK/tune2.wav"
  sox -R "$WORK/tune2.wav" "${WFMT[@]}" "$WORK/tune2_rev.wav" gain -6 reverb 35 50 60
  sox -R "$WORK/tune2_rev.wav" "${WFMT[@]}" "$WORK/loop.wav" trim "${loop_samples}s" "${loop_samples}s"
  finish "$WORK/loop.wav" "$WORK/$name.wav" gain -n -3

  rm -f "$OUT/$name.ogg" "$OUT/$name.wav"
  if sox -h 2>/dev/null | grep -qw vorbis; then
    sox -R "$WORK/$name.wav" -r "$RATE" -c 1 -C 2 "$OUT/$name.ogg"
  else
    # No Vorbis in this sox: keep plain 16-bit PCM (about 700 KB for a 16 s loop).
    cp "$WORK/$name.wav" "$OUT/$name.wav"
  fi
}

# The map: the gentle tune above.
loop music sine "$MELODY" "$ARP" "$BASS"

# The levels: a livelier tune in G major over G Em C D | G Em Am D, its melody moving in
# quicker steps and played in a rounder triangle tone, so a level never sounds like the map.
LEVEL_MELODY="79:1 81:1 83:2 86:2 83:2
              79:2 76:1 79:1 83:4
              84:1 83:1 81:2 79:2 76:2
              74:2 78:1 81:1 78:4
              79:1 81:1 83:2 86:1 88:1 86:2
              83:2 79:2 76:4
              81:1 79:1 76:2 72:2 76:2
              74:2 78:1 81:1 0:4"
LEVEL_ARP="$(arp_bar 67 71 74) $(arp_bar 64 67 71) $(arp_bar 60 64 67) $(arp_bar 62 66 69)
           $(arp_bar 67 71 74) $(arp_bar 64 67 71) $(arp_bar 57 60 64) $(arp_bar 62 66 69)"
LEVEL_BASS="43:4 50:4 40:4 47:4 48:4 43:4 50:4 45:4
            43:4 50:4 40:4 47:4 45:4 52:4 50:4 45:4"
loop music_level triangle "$LEVEL_MELODY" "$LEVEL_ARP" "$LEVEL_BASS"

ls -l "$OUT"
