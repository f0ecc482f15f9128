#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and builds programs outside the
# tree against it: the toolkit alone and with the terminal component, with
# find_package and with pkg-config, and once more with the source tree as a
# subproject. The toolkit's programs must link no curses, png or zlib; a
# program on the recordings writes its own PNGs and asciicast. Then what
# README says a newcomer runs: the source configured with the tests off,
# built and installed (the same files as from the whole build), and
# README's samples (examples/library) built against that with find_package
# and with each pkg-config file, with and without --static; then all that
# again from shared libraries (BUILD_SHARED_LIBS).
set -euo pipefail
build_dir=$1
with_terminal=${2:-ON}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
samples=$source_dir/examples/library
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

if [ "$with_terminal" = ON ]; then
  cmake -S "$here/consumer" -B "$work/cmake-term" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DWITH_TERMINAL=ON >/dev/null
  cmake --build "$work/cmake-term" >/dev/null
  "$work/cmake-term/consumer"
  no_terminal "$work/cmake-term/terminal_consumer"
fi

cmake -S "$here/consumer" -B "$work/sub-build" -G Ninja -DVITRINE_SOURCE_DIR="$source_dir" \
  -DVITRINE_BUILD_TERMINAL="$with_terminal" -DWITH_TERMINAL="$with_terminal" -DWITH_RECORD=ON >/dev/null
cmake --build "$work/sub-build" >/dev/null
"$work/sub-build/consumer"
recorded subproject "$work/sub-build/record_consumer"
toolkit_only "$work/sub-build/consumer"

# As README says: configured with the tests off, built, installed.
cmake -S "$source_dir" -B "$work/lib-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVITRINE_BUILD_TESTS=OFF \
  -DVITRINE_BUILD_TERMINAL="$with_terminal" >/dev/null
cmake --build "$work/lib-build" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" >/dev/null
if find "$work/lib-build" -type f -name '*_tests' | grep . >&2; then
  echo "package: tests were built with VITRINE_BUILD_TESTS=OFF" >&2
  exit 1
fi
cmake --install "$work/lib-build" --prefix "$work/lib-prefix" >/dev/null
# The files, each build type's export file under one name.
installed() { (cd "$1" && find . | sed 's/Targets-[a-z]*\.cmake$/Targets-TYPE.cmake/' | sort); }
if ! diff <(installed "$work/prefix") <(installed "$work/lib-prefix") >&2; then
  echo "package: the build with the tests off installs other files than the whole build" >&2
  exit 1
fi

# The first sample prints its screen: the window, framed and titled.
first_screen() {
  local text
  text=$("$1")
  if [ "$(printf '%s\n' "$text" | wc -l)" -ne 25 ] ||
    ! printf '%s\n' "$text" | grep -qF '╔══════════════[ HELLO ]═══════════════╗' ||
    ! printf '%s\n' "$text" | grep -qF '║      Hello from the text screen      ║'; then
    echo "package: $1 printed no window: $text" >&2
    exit 1
  fi
  toolkit_only "$1"
}
# The recording sample writes a PNG at each pause and key wait, an
# asciicast and a GIF of the one run, and says how many pictures.
record_run() {
  local dir=$work/record-run-$2 said
  said=$("$1" "$dir")
  for f in "$dir"/png/000{0,1,2,3}.png; do
    if [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' ')" != 89504e470d0a1a0a ]; then
      echo "package: $1 wrote no PNG at $f" >&2
      exit 1
    fi
  done
  if ! head -n 1 "$dir/run.cast" | grep -q '"version": *2' || ! grep -qF '[ FRUIT ]' "$dir/run.cast" ||
    [ "$(wc -l <"$dir/run.cast")" -lt 5 ] ||
    [ "$(head -c 6 "$dir/run.gif")" != GIF89a ] || [ "${said%% *}" != 4 ]; then
    echo "package: $1 did not record its run in $dir ($said)" >&2
    exit 1
  fi
}

# samples_from PREFIX NAME: README's samples and the consumers built against
# the package in PREFIX with find_package, and with each pkg-config file
# with and without --static, each run.
samples_from() {
  local prefix=$1 name=$2 static out
  if [ "$with_terminal" = ON ]; then
    cmake -S "$samples" -B "$work/samples-$name" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$work/samples-$name" >/dev/null
    first_screen "$work/samples-$name/first_screen"
    no_terminal "$work/samples-$name/in_terminal"
    record_run "$work/samples-$name/record_run" "cmake-$name"
  fi
  export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  for static in "" --static; do
    out=$work/pc-$name$static
    mkdir -p "$out"
    # pc PROGRAM SOURCE PACKAGE: built as README says, the libraries' folder
    # as the run path of a shared build.
    pc() {
      # shellcheck disable=SC2046
      c++ -o "$out/$1" "$2" $(pkg-config --cflags --libs $static "$3") -Wl,-rpath,"$prefix/lib"
    }
    pc consumer "$here/consumer/main.cpp" vitrine
    "$out/consumer"
    toolkit_only "$out/consumer"
    pc first_screen "$samples/first_screen.cpp" vitrine-headless
    first_screen "$out/first_screen"
    pc record "$here/consumer/record_main.cpp" vitrine-record
    recorded "pkg-config-$name$static" "$out/record"
    pc record_run "$samples/record_run.cpp" vitrine-record
    record_run "$out/record_run" "pkg-config-$name$static"
    if [ "$with_terminal" = ON ]; then
      pc term "$here/consumer/terminal_main.cpp" vitrine-terminal
      no_terminal "$out/term"
      pc in_terminal "$samples/in_terminal.cpp" vitrine-terminal
      no_terminal "$out/in_terminal"
    fi
  done
}
samples_from "$work/lib-prefix" static

# The same as shared libraries: the libraries and programs installed find
# the libraries beside them.
cmake -S "$source_dir" -B "$work/shared-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVITRINE_BUILD_TESTS=OFF \
  -DBUILD_SHARED_LIBS=ON -DVITRINE_BUILD_TERMINAL="$with_terminal" >/dev/null
cmake --build "$work/shared-build" -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" >/dev/null
cmake --install "$work/shared-build" --prefix "$work/shared-prefix" >/dev/null
for program in "${programs[@]}"; do
  "$work/shared-prefix/bin/$program" --version </dev/null >/dev/null
done
samples_from "$work/shared-prefix" shared
echo "package: find_package, pkg-config (with and without --static), subproject and README builds all run," \
  "from static and shared libraries (terminal: $with_terminal)"
