#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (address and
# undefined-behaviour sanitizers on) and runs each over its seed corpus.
#
#   scripts/fuzz.sh                         every target, 10 million runs each
#   scripts/fuzz.sh 50000                   every target, 50,000 runs each
#   scripts/fuzz.sh 10000000 flow_type_fuzz one target
#
# The seeds in fuzz/corpus/ are only read: what the fuzzer learns goes to
# build/fuzz/corpus/<target>/, an input that fails to build/fuzz/crashes/.
# Prints, per target: runs, runs a second, seconds, coverage (cov, ft).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10000000}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=($(sed -n 's/^corvel_add_fuzzer(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt))
fi

build=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEL_FUZZ=ON \
    -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/crashes"

summary=()
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t"
    log="$build/$t.log"
    start=$EPOCHREALTIME
    read -r -a flags <"$build/fuzz/$t.flags"
    if ! "$build/fuzz/$t" -runs="$runs" -print_final_stats=1 "${flags[@]}" \
        -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz: $t failed; the input is in $build/crashes/" >&2
        exit 1
    fi
    seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
    summary+=("$(printf '%-24s %12s %10s %9.1f %6s %6s' "$t" "$executed" "$per_second" "$seconds" "$cov" "$ft")")
done

printf '%-24s %12s %10s %9s %6s %6s\n' target runs runs/s seconds cov ft
printf '%s\n' "${summary[@]}"
