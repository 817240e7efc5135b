#!/usr/bin/env bash
# Prints what a phone downloads for the browser build: each file raw and gzipped, and the total.
set -euo pipefail
dir=${1:-build-web}
total=0
for f in damworks.html damworks.js damworks.wasm damworks.data; do
  raw=$(stat -c %s "$dir/$f")
  gz=$(gzip -9 -c "$dir/$f" | wc -c)
  total=$((total + gz))
  printf '%-16s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz"
done
awk -v t="$total" 'BEGIN { printf "download         %9d bytes gzipped (%.1f MB)\n", t, t / 1048576 }'
