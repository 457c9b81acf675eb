#!/usr/bin/env bash
# Installs what is missing, builds, then starts the editor ("run") or runs every test ("test").
#   KELIM_BUILD_DIR   build tree (default: build)
#   KELIM_CMAKE_ARGS  extra arguments for the CMake configure step
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
build=${KELIM_BUILD_DIR:-build}
packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev fonts-dejavu-core fonts-liberation2)

# shellcheck source=install-missing.sh
. scripts/install-missing.sh
install_missing "${packages[@]}"

# shellcheck disable=SC2086
cmake -S . -B "$build" ${KELIM_CMAKE_ARGS:-}
cmake --build "$build" -j"$(nproc)"

case "$mode" in
run)
    if [ -x "$build/kelim" ]; then
        exec "$build/kelim"
    fi
    echo "Built without the editor window (KELIM_GUI=OFF); nothing to start."
    ;;
test)
    cd "$build"
    ctest --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
