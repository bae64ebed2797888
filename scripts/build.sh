#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $VAGOMIR_BUILD_DIR) with Ninja.
#
# VAGOMIR_CI_VARIANT picks what CI builds (each in its own default folder):
#   (unset)   the normal build, with precompiled headers
#   nopch     without precompiled headers or unity batches, which shows
#             includes a source forgot
#   sanitize  AddressSanitizer and UndefinedBehaviorSanitizer
# On CI (CI=true) the first two carry no debug information; sanitizer reports
# need it. CI builds other than nopch compile in unity batches.
# VAGOMIR_BUILD_JOBS caps the parallel compilers (default: all cores).
# VAGOMIR_CONFIGURE_ONLY=1 configures the folder and builds nothing.
# Tests and benchmarks are built unless the caller's options turn them off:
# run.sh does, in its own call only, so the next test.sh builds them again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
variant=${VAGOMIR_CI_VARIANT:-}
case "$variant" in
    "" | nopch | sanitize) ;;
    *) echo "VAGOMIR_CI_VARIANT must be empty, nopch or sanitize, not '$variant'" >&2; exit 2 ;;
esac
build=${VAGOMIR_BUILD_DIR:-$root/build${variant:+-$variant}}
build_type=RelWithDebInfo
[[ "${CI:-}" == "true" && "$variant" != sanitize ]] && build_type=Release
# A clean CI build without cache help compiles fewer, larger sources (unity
# batches). Elsewhere one source per compile keeps a rebuild small and lets
# the compiler cache serve other checkouts: a batch names its sources by
# absolute path. -DVAGOMIR_UNITY_BUILD=ON as an argument tries it locally.
unity=OFF
[[ "${CI:-}" == "true" && "$variant" != nopch ]] && unity=ON
# Every option is passed each time, so a folder never keeps another variant's.
options=(-DCMAKE_BUILD_TYPE="${VAGOMIR_BUILD_TYPE:-$build_type}"
    -DVAGOMIR_BUILD_TESTS=ON -DVAGOMIR_BUILD_BENCH=ON
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=$([[ "$variant" == nopch ]] && echo ON || echo OFF)
    -DVAGOMIR_UNITY_BUILD=$unity
    -DVAGOMIR_SANITIZE=$([[ "$variant" == sanitize ]] && echo ON || echo OFF))
# Let ccache reuse objects across checkouts in other folders (CI clones afresh).
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S "$root" -B "$build" -G Ninja "${options[@]}" "$@"
[[ -n "${VAGOMIR_CONFIGURE_ONLY:-}" ]] && exit 0
cmake --build "$build" --parallel "${VAGOMIR_BUILD_JOBS:-$(nproc)}"
