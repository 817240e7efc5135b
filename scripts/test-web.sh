#!/usr/bin/env bash
# The browser build played as a phone in headless Chromium (web/phone-test.mjs), the autoplay bot
# included. Installs the test's one npm package (playwright-core) into web/node_modules first.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$ROOT/build-web}" && pwd)
shots=${2:-$dir/web-shots}
cd "$ROOT/web"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null
node phone-test.mjs "$dir" "$shots" --bot
