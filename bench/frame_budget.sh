#!/bin/sh
# The 4 ms frame budget: a headless 60 s demo duel and a three-opponent level (27), each run
# with `--stats` by two binaries alternately (so both see the same load on a shared machine),
# printing p99, max and the frames over 4 ms side by side, one line a run.
#   bench/frame_budget.sh [THIS [OTHER [ROUNDS]]]   (default: build/release/flail,
#                                                   /work/main/build/release/flail, 3)
this=${1:-build/release/flail}
other=${2:-/work/main/build/release/flail}
rounds=${3:-3}
run() { # binary, scene arguments...
    bin=$1
    shift
    "$bin" --headless --demo --seconds 60 --stats "$@" 2>/dev/null |
        awk '/frame time after the first/ { gsub(",", ""); p99 = $11; max = $14 }
             /over 4 ms/ { if (match($0, /ms: [0-9]+/)) over = substr($0, RSTART + 4, RLENGTH - 4) }
             /peak memory/ { mem = $4 }
             END { printf "p99 %6s  max %7s  over4ms %4s  peak %5s MB", p99, max, (over == "" ? "-" : over), mem }'
}
for scene in "--scene Duel" "--scene OneLevel_gaint --level 27"; do
    echo "$scene"
    i=1
    while [ "$i" -le "$rounds" ]; do
        # shellcheck disable=SC2086
        a=$(run "$this" $scene)
        # shellcheck disable=SC2086
        b=$(run "$other" $scene)
        echo "  this:  $a   |   other: $b"
        i=$((i + 1))
    done
done
