#!/usr/bin/env bash
# Builds the receive benchmark (optimised, in build/bench) and runs it:
# the same TNC output through a pseudo-terminal into cat, picocom and
# Corvel/3.1 with disk capture on. Usage: bench/receive/run.sh [MEGABYTES [ROUNDS]]
set -euo pipefail
cd "$(dirname "$0")/../.."

CORVEL_BENCH=1 scripts/install-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCORVEL_WERROR=OFF >/dev/null
cmake --build build/bench -j2 --target receive_bench
build/bench/bin/receive_bench "${1:-20}" "${2:-3}"
