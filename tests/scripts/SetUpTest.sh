#!/usr/bin/env bash
# Checks of the set-up the README describes, run by ctest:
#   build-options       run.sh's build leaves no tests behind, test.sh's brings them back
#   missing-rights      install-deps.sh as a user without rights names what is missing
#   no-display PROGRAM  the program without a display says so in one line
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

registered_tests() {
    (cd "$1" && ctest -N) | sed -n 's/^Total Tests: //p'
}

build_options() {
    local build=$scratch/build
    export VAGOMIR_CONFIGURE_ONLY=1 VAGOMIR_BUILD_DIR=$build
    # A folder that had its tests before: run.sh must not leave their list.
    mkdir -p "$build"
    echo 'add_test(OldExecutable /bin/true)' >"$build/CTestTestfile.cmake"
    "$root/scripts/run.sh" >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; fail "run.sh did not configure"; }
    if (cd "$build" && ctest --no-tests=error >"$scratch/ctest.log" 2>&1); then
        cat "$scratch/ctest.log"
        fail "ctest passed in a folder run.sh built without tests"
    fi
    "$root/scripts/test.sh" >"$scratch/test.log" 2>&1 || { cat "$scratch/test.log"; fail "test.sh did not configure"; }
    local count
    count=$(registered_tests "$build")
    ((count > 1)) || fail "after run.sh and test.sh ctest sees $count tests"
    echo "after run.sh and test.sh ctest sees $count tests"
}

# A user who is not root, has no sudo and lacks one package: told the package
# and the command, and nothing is installed.
missing_rights() {
    # The machine's tools without sudo, as links; the stand-ins are files of
    # their own in another folder ahead in PATH, so writing one never writes
    # through a link into the machine's tools.
    local tools=$scratch/tools shims=$scratch/shims
    mkdir "$tools" "$shims"
    ln -s /usr/bin/* "$tools/"
    rm -f "$tools/sudo"
    printf '#!/bin/sh\necho 1000\n' >"$shims/id"
    printf '#!/bin/sh\ncase "$*" in *zbar-tools*) exit 1 ;; *) echo "install ok installed" ;; esac\n' >"$shims/dpkg-query"
    printf '#!/bin/sh\necho "$0 $*" >>"%s/called"\n' "$scratch" >"$shims/apt-get"
    cp "$shims/apt-get" "$shims/locale-gen"
    chmod +x "$shims"/*
    local status=0
    PATH=$shims:$tools "$root/scripts/install-deps.sh" >"$scratch/out" 2>&1 || status=$?
    cat "$scratch/out"
    ((status == 1)) || fail "install-deps.sh ended with $status, not 1"
    grep -q 'zbar-tools' "$scratch/out" || fail "the missing package is not named"
    grep -q "Run as root: $root/scripts/install-deps.sh" "$scratch/out" || fail "the root command is not named"
    [[ ! -e "$scratch/called" ]] || fail "something was installed: $(cat "$scratch/called")"
}

# Started over ssh without a display: one line and code 1, never Qt's abort;
# help and version need no display.
no_display() {
    local program=$1 status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$scratch/out" 2>&1 || status=$?
    cat "$scratch/out"
    ((status == 1)) || fail "without a display the program ended with $status, not 1"
    [[ "$(cat "$scratch/out")" == "no display: set DISPLAY, or run --create-database/--help/--version without one" ]] ||
        fail "without a display the program did not say so in its one line"
    for ask in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$ask" >/dev/null ||
            fail "$ask failed without a display"
    done
}

case "${1:-}" in
    build-options) build_options ;;
    missing-rights) missing_rights ;;
    no-display) no_display "$2" ;;
    *) fail "usage: $0 build-options|missing-rights|no-display PROGRAM" ;;
esac
