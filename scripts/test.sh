#!/usr/bin/env bash
# Installs what is missing, builds (tests and benchmarks included), and runs
# every test; a build folder without tests fails the run.
# VAGOMIR_CI_VARIANT (see build.sh) picks the build: normal, nopch or sanitize.
# VAGOMIR_CONFIGURE_ONLY=1 configures the build folder and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
variant=${VAGOMIR_CI_VARIANT:-}
build=${VAGOMIR_BUILD_DIR:-$root/build${variant:+-$variant}}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
[[ -n "${VAGOMIR_CONFIGURE_ONLY:-}" ]] && exit 0
export QT_QPA_PLATFORM=offscreen
# The run's own scratch folder, removed however the run ends: temporary files
# go there, and Qt's private runtime folder when there is no login session
# (CI machines have none).
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Others may pass through (not list): a test that runs the program as another
# user hands it a folder of its own in here.
chmod 711 "$scratch"
export TMPDIR=$scratch
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
if [[ "$variant" == sanitize ]]; then
    # A finding fails its test. Leaks are checked, except those of the
    # libraries below us that keep their memory until the process ends.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0}
fi
cd "$build"
ctest --output-on-failure --no-tests=error --parallel "${VAGOMIR_TEST_JOBS:-$(nproc)}" --timeout 600 "$@"
