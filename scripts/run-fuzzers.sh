#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a while over its committed corpus.
# New inputs go to a scratch folder, never into the repository; a failing input is kept in
# the build folder and the run fails with the end of the target's output.
set -euo pipefail
BUILD_DIR="${1:-build-fuzz}"
SECONDS_EACH="${2:-60}"
CORPUS="$(dirname "$0")/../fuzz/corpus"
failed=0
for target in "$BUILD_DIR"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target" | sed 's/^fuzz_//')"
  case "$name" in
    SceneFile) seeds="$CORPUS/scene" ;;
    SaveRecord) seeds="$CORPUS/record" ;;
    StoreValues) seeds="$CORPUS/store" ;;
    *) echo "no corpus for $name" >&2; exit 1 ;;
  esac
  scratch="$(mktemp -d)"
  log="$BUILD_DIR/fuzz/$name.log"
  # The game's error lines for refused inputs go to the log, not the console.
  if "$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -artifact_prefix="$BUILD_DIR/fuzz/$name-" "$scratch" "$seeds" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -Eo '#[0-9]+ +DONE.*' "$log" | tail -1 || tail -1 "$log")"
  else
    echo "fuzz $name FAILED; the input is kept as $BUILD_DIR/fuzz/$name-*" >&2
    tail -40 "$log" >&2
    failed=1
  fi
  rm -rf "$scratch"
done
exit "$failed"
