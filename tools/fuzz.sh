#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UBSan) and runs every harness for
# SECONDS (default 5), all at once, niced. Each grows its corpus in build/fuzz/corpus/NAME from
# the seeds in fuzz/corpus/NAME; a fault leaves its input in build/fuzz/faults/ and fails the run.
#   tools/fuzz.sh 600     # the long run: ten minutes each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
jobs=${JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

targets=(content save_store replay rich_text number_format tool_lists)
mkdir -p build/fuzz/faults
pids=()
for name in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$name"
    nice build/fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/faults/$name-" \
        "build/fuzz/corpus/$name" "fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/${targets[$i]}.log" | grep -o '[0-9]*$')
        echo "fuzz ${targets[$i]}: clean, ${runs:-?} runs in ${seconds} s"
    else
        echo "fuzz ${targets[$i]}: FAULT, see build/fuzz/${targets[$i]}.log"
        failed=1
    fi
done
exit "$failed"
