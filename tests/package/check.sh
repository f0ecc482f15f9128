#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and builds a program outside the
# tree against it, with find_package and with pkg-config, and once more with
# the source tree as a subproject.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null

cmake -S "$here/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
"$work/cmake-build/consumer"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig:$work/prefix/lib64/pkgconfig:$(find "$work/prefix" -name pkgconfig -type d | tr '\n' ':')"
# shellcheck disable=SC2046
c++ -o "$work/pc-consumer" "$here/consumer/main.cpp" $(pkg-config --cflags --libs vitrine)
"$work/pc-consumer"
cmake -S "$here/consumer" -B "$work/sub-build" -G Ninja -DVITRINE_SOURCE_DIR="$here/../.." >/dev/null
cmake --build "$work/sub-build" >/dev/null
"$work/sub-build/consumer"
echo "package: find_package, pkg-config and subproject builds all run"
