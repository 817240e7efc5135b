#!/usr/bin/env bash
# Installs every Debian package Damworks builds, runs or tests with.
# Idempotent and non-interactive; the only place dependencies are listed.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # clang 14 and its libFuzzer, for `make clang` and `make fuzz`
  clang-14 libclang-rt-14-dev
  # physics and navigation
  libbullet-dev librecast-dev
  # window, input, GL
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libgl-dev libegl-dev xvfb xauth
  # sound
  libopenal-dev libsndfile1-dev
  # store, JSON, web
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev
  # images, fonts
  libstb-dev fonts-dejavu-core
  # command line, logging
  libcli11-dev libspdlog-dev libfmt-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # a self-signed certificate for the web tests' TLS server
  openssl
)

# `install-deps.sh web` adds what the browser build and its tests need: emscripten (its node tools
# find acorn in Debian's node modules), the tools that fetch and unpack Debian sources for
# scripts/web-deps.sh (tclsh generates SQLite's single-file source), and the headless browser.
if [ "${1:-}" = "web" ]; then
  PACKAGES+=(emscripten dpkg-dev tcl chromium googletest)
  # npm installs the browser test's driver; some Node.js packages bring their own npm.
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
