#!/usr/bin/env bash
# Builds the upload benchmark (optimised, in build/bench) and runs it: a
# composed message through a pseudo-terminal read at 9600-baud pace.
# Usage: bench/upload/run.sh [KILOBYTES]
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCORVEL_WERROR=ON >/dev/null
cmake --build build/bench -j2 --target upload_bench
build/bench/bin/upload_bench "${1:-60}"
