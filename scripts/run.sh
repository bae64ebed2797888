#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VAGOMIR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DVAGOMIR_BUILD_TESTS=OFF -DVAGOMIR_BUILD_BENCH=OFF
exec "$build/bin/Vagomir" "$@"
