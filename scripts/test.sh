#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# VAGOMIR_CI_VARIANT (see build.sh) picks the build: normal, nopch or sanitize.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
variant=${VAGOMIR_CI_VARIANT:-}
build=${VAGOMIR_BUILD_DIR:-$root/build${variant:+-$variant}}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime folder; CI machines have no login session.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
fi
if [[ "$variant" == sanitize ]]; then
    # A finding fails its test. Leaks are checked, except those of the
    # libraries below us that keep their memory until the process ends.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0}
fi
cd "$build"
ctest --output-on-failure --parallel "${VAGOMIR_TEST_JOBS:-$(nproc)}" --timeout 600 "$@"
