#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build with warnings as errors, and an address + undefined-behaviour
# sanitizer build. After the first, the .deb is built, installed, started
# and removed (scripts/deb-check.sh); last, each fuzz target runs briefly
# over its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@"
    cmake --build "$dir" -j2
    ctest --test-dir "$dir" --output-on-failure -j2
}

run build/werror -DCORVEL_WERROR=ON
scripts/deb-check.sh build/werror
run build/sanitize -DCORVEL_SANITIZE=ON

# A short run of every fuzz target (the long runs: README, "Fuzzing").
scripts/fuzz.sh 50000
