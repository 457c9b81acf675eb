#!/usr/bin/env bash
# Installs what the image benchmark compares with (libvips' vipsthumbnail, ImageMagick), builds
# it and runs it: kelim-convert of a 4000 x 3000 photo against both, whole processes.
#   bash bench/import/run-image-bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=../../scripts/install-missing.sh
. scripts/install-missing.sh
install_missing libvips-tools imagemagick
build=${KELIM_BUILD_DIR:-build}
cmake -S . -B "$build" -DKELIM_BENCH=ON
cmake --build "$build" -j"$(nproc)" --target convert_image_bench
"$build/bench/convert_image_bench" "$@"
