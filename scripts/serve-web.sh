#!/usr/bin/env bash
# Serves the browser build on this machine only: open http://127.0.0.1:PORT/damworks.html
set -euo pipefail
dir=${1:-build-web}
port=${PORT:-8080}
echo "Damworks in a browser: http://127.0.0.1:$port/damworks.html (add ?autoplay=1&seed=7 for the bot)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
