#!/bin/sh
# Link launcher of the fuzz target: CMake hands over the project compiler's
# link command; it runs with clang and libFuzzer instead, so the link line
# (with every library the transport and core need) stays CMake's own.
clang="$1"
shift
shift # the project compiler
exec "$clang" -fsanitize=fuzzer,address "$@"
