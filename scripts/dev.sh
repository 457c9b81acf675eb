#!/usr/bin/env bash
# Installs what is missing, builds, then starts the editor ("run"), runs every test ("test")
# or makes the Debian package kelim_VERSION_ARCH.deb in the build tree ("package").
#   KELIM_BUILD_DIR   build tree (default: build)
#   KELIM_CMAKE_ARGS  extra arguments for the CMake configure step
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
build=${KELIM_BUILD_DIR:-build}
packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libjpeg62-turbo-dev qt6-base-dev fonts-dejavu-core fonts-liberation2)
# CPack's DEB generator finds the binaries with file and their dependencies with dpkg-shlibdeps.
if [ "$mode" = package ]; then packages+=(dpkg-dev file); fi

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
package)
    cd "$build"
    rm -f kelim_*.deb
    cpack -G DEB
    ;;
*)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
