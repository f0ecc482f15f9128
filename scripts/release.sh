# Sourced by the scripts: one configuration of build/release, so that each
# reuses what another built (scripts/run, then scripts/test, rebuilds
# nothing).
release_dir=build/release
release_flags=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVITRINE_WERROR=ON)
configure_release() {
  cmake -S . -B "$release_dir" "${release_flags[@]}" "$@" >/dev/null
}
