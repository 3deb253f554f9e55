#!/usr/bin/env bash
# Lays out what the page's data package holds: the game's content (scenes,
# templates, animations, pictures, sounds; not the notes beside them) and the
# two fonts cut down to the letters the game can write, which takes the
# Korean face from megabytes to a few dozen kilobytes. The short sounds go
# in as 4-bit ADPCM WAVs (a quarter of the size, the same names, read by the
# same WAV loader): plain samples hardly compress, and they were the larger
# part of what a phone downloads before the first frame.
#   pack_content.sh ROOT OUT [SANS.ttf KOREAN.ttf]
set -euo pipefail

root="$1"
out="$2"
sans="${3:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}"
korean="${4:-/usr/share/fonts/truetype/nanum/NanumGothic.ttf}"

rm -rf "$out/content" "$out/fonts"
mkdir -p "$out/content" "$out/fonts"
cp -r "$root/content/." "$out/content/"
find "$out/content" -name '*.md' -delete
while IFS= read -r -d '' sound; do
  sox -D "$sound" -e ima-adpcm "$sound.adpcm.wav"
  mv "$sound.adpcm.wav" "$sound"
done < <(find "$out/content" -name '*.wav' -print0)

# Every letter any scene, template or line of game code may put on screen.
letters="$out/letters.txt"
{
  find "$root/content" -name '*.json' -print0 | xargs -0 cat
  for folder in board levels saved_state menus story game; do
    find "$root/$folder" \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 cat
  done
} >"$letters"

# Printable ASCII always: numbers, scores and names built at run time.
for face in "sans:$sans" "korean:$korean"; do
  # It warns about tables it drops (the font makers' own); only a failure is shown.
  pyftsubset "${face#*:}" --text-file="$letters" --unicodes=U+0020-007E,U+00A0,U+2026 \
    --no-hinting --output-file="$out/fonts/${face%%:*}.ttf" 2>"$out/subset.log" || {
    cat "$out/subset.log" >&2
    exit 1
  }
done
