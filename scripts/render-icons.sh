#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the program's icons from the SVG sources in resources/src/:
#   N_black.png and N_white.png (64x64) for every glyph, the same drawing with
#   its stroke colour switched, so light and dark themes never drift apart;
#   icon.png (256x256), tray.png (64x64) and the multi-size icon.ico; and
#   hicolor/NxN/tarnwick.png, the sizes of the desktop icon theme that the
#   Linux install puts in place.
# Uses rsvg-convert (librsvg2-bin) and ImageMagick's convert, installing them
# when missing. The output is byte-for-byte the same on every run.
# Usage: scripts/render-icons.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
src=$root/resources/src
out=$root/resources
glyphs=(about clock close datetime down-arrow hide lang launch restart settings tick)
ico_sizes=(16 24 32 48 64 128 256)
hicolor_sizes=(16 22 24 32 48 64 128 256)

# Another process may hold the dpkg/apt lock for a while; wait for it.
apt_retry() {
  local tries=0
  until "$@"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 30 ]; then
      echo "render-icons: '$*' kept failing" >&2
      return 1
    fi
    echo "render-icons: apt busy or failing, retrying in 10 s" >&2
    sleep 10
  done
}

ensure_tools() {
  local missing=()
  command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
  command -v convert >/dev/null || missing+=(imagemagick)
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "render-icons: missing ${missing[*]}; install them as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt_retry apt-get update -qq
  apt_retry apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The glyph sources draw with currentColor and set color="#000000" on their
# root element; the white variant swaps only that one value.
render_glyph() {
  local name=$1 colour=$2 file=$3
  sed "/<svg /s/color=\"#000000\"/color=\"$colour\"/" "$src/$name.svg" |
    rsvg-convert --format=png --width=64 --height=64 --keep-aspect-ratio --output="$file"
}

ensure_tools
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for name in "${glyphs[@]}"; do
  [ -f "$src/$name.svg" ] || { echo "render-icons: $src/$name.svg is missing" >&2; exit 1; }
  grep -q 'color="#000000"' "$src/$name.svg" ||
    { echo "render-icons: $name.svg lacks color=\"#000000\" on its root" >&2; exit 1; }
  render_glyph "$name" "#000000" "$out/${name}_black.png"
  render_glyph "$name" "#ffffff" "$out/${name}_white.png"
done

rsvg-convert --format=png --width=256 --height=256 --output="$out/icon.png" "$src/icon.svg"
rsvg-convert --format=png --width=64 --height=64 --output="$out/tray.png" "$src/icon.svg"

# Each size of the .ico is drawn from the vector source at that size rather
# than shrunk from the large one, so the small sizes stay sharp.
frames=()
for s in "${ico_sizes[@]}"; do
  rsvg-convert --format=png --width="$s" --height="$s" --output="$tmp/icon-$s.png" "$src/icon.svg"
  frames+=("$tmp/icon-$s.png")
done
# No time stamps in the output, so re-running changes nothing.
convert "${frames[@]}" -define png:exclude-chunks=date,time +set date:create +set date:modify \
  "$out/icon.ico"

# The icon theme of Linux desktops, likewise one rendering per size.
for s in "${hicolor_sizes[@]}"; do
  mkdir -p "$out/hicolor/${s}x${s}"
  rsvg-convert --format=png --width="$s" --height="$s" --output="$out/hicolor/${s}x${s}/tarnwick.png" \
    "$src/icon.svg"
done

echo "render-icons: wrote ${#glyphs[@]} glyphs in two colours, icon.png, tray.png, icon.ico, ${#hicolor_sizes[@]} hicolor sizes"
