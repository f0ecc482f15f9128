#!/usr/bin/env bash
# README shows each library sample whole, as the file in examples/library
# that the package test builds (the block after the line that names it),
# and names the command that builds the headless runner where it says it
# is, relative to the build folder given.
set -euo pipefail
readme=$1
samples=$2
build_dir=$3
status=0
for file in "$samples"/*; do
  name=examples/library/$(basename "$file")
  shown=$(awk -v name="\`$name\`:" '
    !want && substr($0, length($0) - length(name) + 1) == name { want = 1; next }
    want && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$readme")
  if [ "$shown" != "$(cat "$file")" ]; then
    echo "readme: $readme does not show $name as it is:" >&2
    diff <(printf '%s\n' "$shown") "$file" >&2 || true
    status=1
  fi
done
command='cmake --build build/release --target vitrine-headless'
if ! tr '\n' ' ' <"$readme" | tr -s ' ' | grep -qF "$command" || ! grep -qF 'build/release/tools/vitrine-headless' "$readme" ||
  [ ! -x "$build_dir/tools/vitrine-headless" ]; then
  echo "readme: $readme does not name '$command', or it builds no tools/vitrine-headless" >&2
  status=1
fi
exit $status
