#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and builds programs outside the
# tree against it: the toolkit alone and with the terminal component, with
# find_package and with pkg-config, and once more with the source tree as a
# subproject. The toolkit's programs must link no curses, png or zlib; a
# program on the recordings writes its own PNGs and asciicast.
set -euo pipefail
build_dir=$1
with_terminal=${2:-ON}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

toolkit_only() {
  if ldd "$1" | grep -E 'libncurses|libtinfo|libpng|libz\.' >&2; then
    echo "package: $1 links more than the standard library" >&2
    exit 1
  fi
}
# Without a terminal the host says so in one line and exits 2.
no_terminal() {
  local status=0 message
  message=$("$1" </dev/null 2>&1 >/dev/null) || status=$?
  if [ "$status" -ne 2 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ]; then
    echo "package: $1 without a terminal gave status $status: $message" >&2
    exit 1
  fi
}

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
if find "$work/prefix" -path '*/internal/*' | grep . >&2; then
  echo "package: internal headers were installed" >&2
  exit 1
fi

# Each installed program answers --version without a terminal, and has a
# manual page that names the same version and formats without a warning.
programs=(vitrine-headless)
if [ "$with_terminal" = ON ]; then programs+=(vitrine-demo); fi
for program in "${programs[@]}"; do
  version=$("$work/prefix/bin/$program" --version </dev/null)
  page="$work/prefix/share/man/man1/$program.1"
  if [ ! -f "$page" ] || ! grep -qF "\"Vitrine ${version#"$program "}\"" "$page"; then
    echo "package: no manual page for $program ($version) in $page" >&2
    exit 1
  fi
  if command -v groff >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$page" 2>&1)
    if [ -n "$warnings" ]; then
      echo "package: $page: $warnings" >&2
      exit 1
    fi
  fi
done

cmake -S "$here/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
"$work/cmake-build/consumer"
toolkit_only "$work/cmake-build/consumer"

export PKG_CONFIG_PATH="$(find "$work/prefix" -name pkgconfig -type d | tr '\n' ':')"
# shellcheck disable=SC2046
c++ -o "$work/pc-consumer" "$here/consumer/main.cpp" $(pkg-config --cflags --libs vitrine)
"$work/pc-consumer"
toolkit_only "$work/pc-consumer"

# The recordings' consumer writes a PNG at each of its two waits and a
# recording whose header and last event are there.
recorded() {
  local dir=$work/recorded-$1
  mkdir -p "$dir"
  "$2" "$dir"
  for f in "$dir/png/0000.png" "$dir/png/0001.png"; do
    if [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' ')" != 89504e470d0a1a0a ]; then
      echo "package: $2 wrote no PNG at $f" >&2
      exit 1
    fi
  done
  if ! head -n 1 "$dir/run.cast" | grep -q '"version": *2' || ! grep -qF '[ RECORDED ]' "$dir/run.cast"; then
    echo "package: $2 wrote no asciicast of its run in $dir/run.cast" >&2
    exit 1
  fi
}
cmake -S "$here/consumer" -B "$work/cmake-record" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DWITH_RECORD=ON >/dev/null
cmake --build "$work/cmake-record" >/dev/null
recorded cmake "$work/cmake-record/record_consumer"
# shellcheck disable=SC2046
c++ -o "$work/pc-record" "$here/consumer/record_main.cpp" $(pkg-config --cflags --libs --static vitrine-record)
recorded pkg-config "$work/pc-record"

if [ "$with_terminal" = ON ]; then
  cmake -S "$here/consumer" -B "$work/cmake-term" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DWITH_TERMINAL=ON >/dev/null
  cmake --build "$work/cmake-term" >/dev/null
  "$work/cmake-term/consumer"
  no_terminal "$work/cmake-term/terminal_consumer"
  # shellcheck disable=SC2046
  c++ -o "$work/pc-term" "$here/consumer/terminal_main.cpp" $(pkg-config --cflags --libs vitrine-terminal)
  no_terminal "$work/pc-term"
fi

cmake -S "$here/consumer" -B "$work/sub-build" -G Ninja -DVITRINE_SOURCE_DIR="$here/../../.." \
  -DVITRINE_BUILD_TERMINAL="$with_terminal" -DWITH_TERMINAL="$with_terminal" -DWITH_RECORD=ON >/dev/null
cmake --build "$work/sub-build" >/dev/null
"$work/sub-build/consumer"
recorded subproject "$work/sub-build/record_consumer"
toolkit_only "$work/sub-build/consumer"
echo "package: find_package, pkg-config and subproject builds all run (terminal: $with_terminal)"
