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
# The Korean font and the map's music are not needed for the first frame of
# a page in any other language (a sixth of the bytes before it on a slow
# phone), so they go into a second package of the same layout
# (OUT/later.pack), which the page fetches after its first frame; the first
# package's listing names them ({"later": [paths]}) so that the game finds
# their names from the start.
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
import hashlib, json, os, struct, sys

out = sys.argv[1]
later = ["/fonts/korean.ttf", "/content/sounds/music.ogg"]
packs = {"content.pack": ([], [], [0]), "later.pack": ([], [], [0])}
for folder in ("content", "fonts"):
    for base, dirs, names in sorted(os.walk(os.path.join(out, folder))):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                blob = f.read()
            named = "/" + os.path.relpath(path, out)
            files, blobs, at = packs["later.pack" if named in later else "content.pack"]
            files.append({"path": named, "start": at[0], "end": at[0] + len(blob)})
            blobs.append(blob)
            at[0] += len(blob)
missing = set(later) - {f["path"] for f in packs["later.pack"][0]}
if missing:
    sys.exit("pack_content.sh: no " + ", ".join(sorted(missing)) + " to pack for later")
# Both packages carry the stamp of this packing (a hash of every file in
# them): the page takes no package of another build.
stamp = hashlib.sha256()
for files, blobs, at in packs.values():
    for f, blob in zip(files, blobs):
        stamp.update(f["path"].encode() + b"\0" + blob)
build = stamp.hexdigest()[:16]
for pack, (files, blobs, at) in packs.items():
    listed = {"files": files, "later": later} if pack == "content.pack" else {"files": files}
    listed["build"] = build
    listing = json.dumps(listed, separators=(",", ":")).encode()
    with open(os.path.join(out, pack), "wb") as f:
        f.write(struct.pack("<I", len(listing)) + listing + b"".join(blobs))
PACK
