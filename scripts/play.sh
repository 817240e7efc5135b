#!/usr/bin/env bash
# Runs the game in a window when a display is there, else the bot plays it headless.
set -euo pipefail
GAME="$1"
shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$GAME" "$@"
fi
echo "No display: the bot plays headless for 5 minutes of game time."
exec "$GAME" --headless --autoplay --seconds 300 "$@"
