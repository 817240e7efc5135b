#!/usr/bin/env bash
# The browser build played as a phone in headless Chromium (web/phone-test.mjs). With WEB_BOT=1 the
# autoplay bot also builds Map0's dam in the page, in real time (ten minutes or more), which CI
# leaves out. Installs the test's one npm package (playwright-core) into web/node_modules first.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$ROOT/build-web}" && pwd)
shots=${2:-$dir/web-shots}
cd "$ROOT/web"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null
node phone-test.mjs "$dir" "$shots" ${WEB_BOT:+--bot}
