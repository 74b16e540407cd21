#!/bin/sh
# The Redraw of the reference document by this tree's code against an earlier commit's, in one
# session: both are built as Release with this tree's render benchmark, then run by turns, each
# run giving the median of 20 Redraws upright and at 30 degrees. The ratios of each round are
# printed, so the spread that other work on the machine causes shows.
#
#   bench/compare-redraw.sh BASE_COMMIT [ROUNDS]
#
# Builds in build-compare/ (the earlier code) and build-rel/ (this tree) of the project root.
set -eu

base=${1:?usage: bench/compare-redraw.sh BASE_COMMIT [ROUNDS]}
rounds=${2:-5}
root=$(git rev-parse --show-toplevel)
work=$root/build-compare

rm -rf "$work/src"
mkdir -p "$work/src"
git -C "$root" archive "$base" | tar -x -C "$work/src"
# The same benchmark on both sides; its shared document sits beside it, where its include finds it.
cp "$root/bench/RenderBenchmark.cpp" "$root/bench/ThreadClock.h" "$work/src/bench/"
mkdir -p "$work/src/bench/render"
cp "$root/tests/render/ReferenceDocument.h" "$work/src/bench/render/"

configure() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIVARO_BUILD_TESTS=OFF \
        -DMIVARO_BUILD_BENCH=ON >/dev/null
    cmake --build "$2" --target render_benchmark >/dev/null
}
configure "$work/src" "$work/build"
configure "$root" "$root/build-rel"

# Prints "upright_ms turned_ms" of one run.
medians() {
    QT_QPA_PLATFORM=offscreen "$1/bench/render_benchmark" \
        --benchmark_filter=BM_RedrawReferenceDocument --benchmark_format=json 2>/dev/null |
        python3 -c '
import json, sys
runs = {b["name"]: b["median_ms"] for b in json.load(sys.stdin)["benchmarks"]}
print(*(runs[n] for n in sorted(runs, key=lambda n: int(n.split("/")[1])) ))'
}

printf '%-6s %12s %12s %8s %12s %12s %8s\n' round before_0 after_0 ratio before_30 after_30 ratio
round=1
while [ "$round" -le "$rounds" ]; do
    echo "$round $(medians "$work/build") $(medians "$root/build-rel")" |
        awk '{ printf "%-6s %12.2f %12.2f %8.3f %12.2f %12.2f %8.3f\n", $1, $2, $4, $4 / $2, $3, $5, $5 / $3 }'
    round=$((round + 1))
done
