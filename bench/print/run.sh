#!/usr/bin/env bash
# Builds the print benchmark (optimised, in build/bench-print, with the tests'
# print server) and runs it: what writing received text into a CUPS job costs
# the receive path, beside writing it to a capture file, in one run.
# Usage: bench/print/run.sh [MEGABYTES]
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh

cmake -S . -B build/bench-print -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCORVEL_WERROR=ON >/dev/null
cmake --build build/bench-print -j2 --target print_bench
build/bench-print/bin/print_bench "${1:-20}"
