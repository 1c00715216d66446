#!/usr/bin/env bash
# Builds the on-air upload benchmark (optimised, in build/bench) and runs it:
# a composed message through tnc-sim --agw and two direwolf stations at 1200
# baud. Usage: bench/agw/run.sh [KILOBYTES]
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCORVEL_WERROR=ON >/dev/null
cmake --build build/bench -j2 --target agw_bench
build/bench/bin/agw_bench "${1:-4}"
