#!/usr/bin/env bash
# Installs what the browser version and its test need, when missing:
# emscripten and the tools that build its libraries from Debian's source
# packages (with a deb-src entry for this release), the fonts packed into
# the page, and Chromium with Node.js for the browser test.
set -euo pipefail

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

need=()
command -v emcmake >/dev/null 2>&1 || need+=(emscripten)
command -v dpkg-source >/dev/null 2>&1 || need+=(dpkg-dev)
command -v make >/dev/null 2>&1 || need+=(make)
command -v pyftsubset >/dev/null 2>&1 || need+=(fonttools)
command -v gzip >/dev/null 2>&1 || need+=(gzip)
command -v rsvg-convert >/dev/null 2>&1 || need+=(librsvg2-bin)
command -v sox >/dev/null 2>&1 || need+=(sox)
command -v zopfli >/dev/null 2>&1 || need+=(zopfli)
command -v python3 >/dev/null 2>&1 || need+=(python3)
command -v chromium >/dev/null 2>&1 || need+=(chromium)
command -v node >/dev/null 2>&1 || need+=(nodejs)
command -v npm >/dev/null 2>&1 || need+=(npm)
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:fonts-dejavu-core \
  /usr/share/fonts/truetype/nanum/NanumGothic.ttf:fonts-nanum; do
  [[ -f "${font%%:*}" ]] || need+=("${font##*:}")
done
[[ -d /usr/include/nlohmann ]] || need+=(nlohmann-json3-dev)
if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi

# apt-get source needs a deb-src line for the release this machine runs.
source_list=/etc/apt/sources.list.d/prickle-deb-src.sources
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  echo "Adding Debian's source packages for $codename ($source_list)"
  as_root tee "$source_list" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  as_root apt-get update -qq
fi
