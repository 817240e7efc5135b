#!/usr/bin/env bash
# Runs the game in a window when a display is there, else the headless demo run.
set -euo pipefail
GAME="$1"
shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$GAME" "$@"
fi
echo "No display: running the headless demo (60 s of game time)."
exec "$GAME" --headless --seconds 60 "$@"
