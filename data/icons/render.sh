#!/usr/bin/env bash
# Renders kelim.svg into the PNG sizes that are committed beside it.
# Needs rsvg-convert (Debian package librsvg2-bin); run again after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "kelim-$size.png" kelim.svg
done
