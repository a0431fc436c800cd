# Sourced by build.sh and test.sh: each build is configured from its preset in
# CMakePresets.json, which an IDE opens too.
configure() {
  cmake --preset "$1" >/dev/null
}
configure_native() { configure native; }
configure_sanitize() { configure sanitize; }
configure_win64() { configure win64; }
configure_fuzz() { configure fuzz; }
