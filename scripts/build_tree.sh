# Sourced by the commands of scripts/: goes to the top of the source tree and
# sets up the packages; then `build_tree TREE OPTION...` configures the build
# tree TREE with the CMake options given and builds it.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh

build_tree() {
  local tree=$1
  shift
  cmake -S . -B "$tree" -G Ninja "$@"
  cmake --build "$tree"
}
