#!/usr/bin/env bash
# Builds the start-up benchmark (optimised, in build/bench) and runs it:
# corvel31 COM1 and a minimal Qt window, started in turn offscreen, timed to
# their first drawn window. Usage: bench/startup/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCORVEL_WERROR=ON >/dev/null
cmake --build build/bench -j2 --target corvel31 startup_bench startup_minimal_window
build/bench/bin/startup_bench build/bench/bin/corvel31 build/bench/bin/startup_minimal_window "${1:-20}"
