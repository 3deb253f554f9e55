#!/usr/bin/env bash
# Makes the linked page an installable app that plays offline:
#   finish_site.sh SITE APP
# SITE holds emscripten's index.html, index.js, index.wasm, index.data and later.data;
# APP the manifest, the icon's SVG and the service worker's source. It
#  - tells the program the build stamp of its data packages;
#  - draws the icons from the SVG (rsvg-convert) at the sizes phones ask for;
#  - writes the raw sizes of the program and the data package into the page,
#    so the loading bar moves truly while compressed bytes arrive;
#  - writes the service worker with this build's version (a hash of every
#    file it keeps) and the list of those files;
#  - writes a gzip copy beside every file worth compressing (by zopfli when
#    installed), which the serve command (and a server set up as
#    docs/web-hosting.md says) sends instead.
set -euo pipefail

site="$1"
app="$2"

# The program takes only data packages of its own build: it is told the
# stamp its packages carry (pack_content.sh), which a later package fetched
# while a new build is put up would not.
build="$(python3 -c 'import json, struct, sys
data = open(sys.argv[1], "rb").read()
size = struct.unpack("<I", data[:4])[0]
print(json.loads(data[4:4 + size]).get("build", ""))' "$site/index.data")"
# (The linker writes the line without spaces.)
sed -i -E "s|var packageBuild *= *\"[^\"]*\"|var packageBuild=\"$build\"|" "$site/index.js"
grep -q "var packageBuild=\"$build\"" "$site/index.js" || {
  echo "finish_site.sh: index.js does not say its package build" >&2
  exit 1
}

cp "$app/manifest.webmanifest" "$site/manifest.webmanifest"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$app/icon.svg" -o "$site/icon-$size.png"
done
# iOS reads its home-screen picture from the page, not from the manifest.
rsvg-convert -w 180 -h 180 "$app/icon.svg" -o "$site/apple-touch-icon.png"

size_of() { stat -c %s "$site/$1"; }
sed -i "s|^\(\s*\)var rawSizes = .*|\1var rawSizes = { program: $(size_of index.wasm), data: $(size_of index.data) };|" \
  "$site/index.html"

# later.data (the Korean font, the music) is fetched after the first frame,
# and kept like the rest for a start and play with no network.
kept=(index.html index.js index.wasm index.data later.data manifest.webmanifest icon-192.png
  icon-512.png apple-touch-icon.png)
version="$(cd "$site" && cat "${kept[@]}" | sha256sum | cut -c1-16)"
list="[\"./\""
for file in "${kept[@]}"; do list+=", \"$file\""; done
list+="]"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$app/service_worker.js" >"$site/sw.js"

# Zopfli writes the same gzip format as gzip, 5% smaller (50 KiB less for a
# phone to download before the first frame), for ten seconds of the build;
# gzip -9 when it is missing. Both give the same bytes for the same build
# (gzip's -n leaves the name and time out).
squeeze() {
  if command -v zopfli >/dev/null 2>&1; then
    zopfli --i5 -c "$1"
  else
    gzip -9 -n -c "$1"
  fi
}
for file in index.html index.js index.wasm index.data later.data manifest.webmanifest sw.js; do
  squeeze "$site/$file" >"$site/$file.gz"
done
echo "$version" >"$site/version.txt"
