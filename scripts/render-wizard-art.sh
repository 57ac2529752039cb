#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the picture on the setup program's welcome and finish pages from
# the icon's vector source: installer/wizard.bmp at the size NSIS's wizard
# shows at 100 % scaling (164x314) and installer/wizard-150.bmp for 150 %
# (246x471). The icon is drawn from the SVG at each size, not scaled from a
# bitmap, so both stay sharp. NSIS takes uncompressed 24-bit BMP only.
# Uses rsvg-convert (librsvg2-bin) and ImageMagick; the output is the same
# bytes on every run.
# Usage: scripts/render-wizard-art.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null || { echo "render-wizard-art: $tool missing (librsvg2-bin, imagemagick)" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

render() {  # percent output
    local width=$((164 * $1 / 100)) height=$((314 * $1 / 100)) icon=$((120 * $1 / 100)) top=$((48 * $1 / 100))
    rsvg-convert --format=png --width="$icon" --height="$icon" --output="$tmp/icon.png" "$root/resources/src/icon.svg"
    # A pale sky of the icon's own blue, so the page's text beside it and
    # the icon on it both stand out.
    convert -size "${width}x${height}" gradient:'#f4f8ff'-'#c9dbfb' "$tmp/icon.png" -gravity north \
        -geometry "+0+$top" -composite -alpha off -type TrueColor +set date:create +set date:modify \
        "BMP3:$2"
}
render 100 "$root/installer/wizard.bmp"
render 150 "$root/installer/wizard-150.bmp"
echo "render-wizard-art: wrote installer/wizard.bmp and installer/wizard-150.bmp"
