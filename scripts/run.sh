#!/usr/bin/env bash
# Builds the suite and starts the main program on the demo data folder.
# The folder (build/release/demo) is made on the first run: the demo
# firm's database of the current month and "vr4.tmp" naming it. Later
# runs start on it as the last run left it.
set -euo pipefail
source "$(dirname "$0")/build_tree.sh"
build=build/release
build_tree "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_TESTS=OFF

bin="$(pwd)/$build/bin"
demo="$(pwd)/$build/demo"
if [ ! -f "$demo/vr4.tmp" ]; then
  "$bin/demodata" "$demo"
fi

# The installation's settings: the outside programs of the service menu,
# named when this machine has them. Written once; edit it at will.
settings="$bin/zunta.conf"
if [ ! -f "$settings" ]; then
  {
    echo "# Settings of this installation (see shared/settings/installation_settings.h)."
    if command -v xdg-open >/dev/null; then echo "file_browser = xdg-open"; else echo "# file_browser ="; fi
    if command -v x-terminal-emulator >/dev/null; then
      echo "command_prompt = x-terminal-emulator"
    else
      echo "# command_prompt ="
    fi
    echo "# period_reports ="
  } > "$settings"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the main program needs one (or run it under xvfb-run)." >&2
  exit 1
fi
cd "$demo"
exec "$bin/virel32"
