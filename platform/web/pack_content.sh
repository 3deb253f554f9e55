#!/usr/bin/env bash
# Lays out what the page's data package holds: the game's content (scenes,
# templates, animations, pictures, sounds; not the notes beside them) and the
# two fonts cut down to the letters the game can write, which takes the
# Korean face from megabytes to a few dozen kilobytes, then packs them into
# one file the page reads itself (OUT/content.pack, below). The short sounds go
# in as 4-bit ADPCM WAVs (a quarter of the size, the same names, read by the
# same WAV loader): plain samples hardly compress, and they were the larger
# part of what a phone downloads before the first frame.
#   pack_content.sh ROOT OUT [SANS.ttf KOREAN.ttf]
# The package: a 4-byte little-endian length, that many bytes of JSON
# listing the files ({"files": [{"path", "start", "end"}]}, offsets counted
# from the end of the listing), then the files one after another. The page
# reads the listing as soon as the package is in, so that the browser decodes
# the pictures while the program is still on its way, and puts the files into
# the program's file system (/content, /fonts) before the game starts.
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

python3 - "$out" <<'PACK'
import json, os, struct, sys

out = sys.argv[1]
files, blobs, at = [], [], 0
for folder in ("content", "fonts"):
    for base, dirs, names in sorted(os.walk(os.path.join(out, folder))):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                blob = f.read()
            files.append({"path": "/" + os.path.relpath(path, out), "start": at, "end": at + len(blob)})
            blobs.append(blob)
            at += len(blob)
listing = json.dumps({"files": files}, separators=(",", ":")).encode()
with open(os.path.join(out, "content.pack"), "wb") as f:
    f.write(struct.pack("<I", len(listing)) + listing + b"".join(blobs))
PACK
