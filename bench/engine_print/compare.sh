#!/usr/bin/env bash
# Prints the same labels from the same CSV files with bench_engine_print (QPrinter, PDF file)
# and with glabels-3-batch (Debian package glabels) on the equivalent .glabels documents the
# benchmark writes, checks both PDF files (page count; QR and Code 128 of the first and the
# last record decoded with zbarimg) and prints the figures side by side.
#
#   bench/engine_print/compare.sh [build-dir] [work-dir]
#
# build-dir defaults to /work/build-bench (a Release build); work-dir to a new temporary
# folder, which is kept so the PDF files can be looked at. GLABELS=0 skips the peer;
# GLABELS_MEM_KB caps the peer's address space (default 10 GB) so that a run whose memory
# grows per page fails instead of taking the machine; GLABELS_TIMEOUT (s) bounds each run.
# The whole script takes about 15 minutes: glabels-3-batch needs about 3 minutes for 10,000
# labels on A4 and about 10 minutes before the roll of 10,000 runs out of memory (its memory
# grows faster than the page count: about 0.5, 2 and 7.8 GB for 1,000, 2,000 and 4,000 roll
# labels). No display is needed.
#
# Times on a shared machine vary by a factor of up to two from run to run; the load average
# is printed with the figures.
set -u

build=${1:-/work/build-bench}
work=${2:-$(mktemp -d /tmp/brx-print-compare.XXXXXX)}
bench=$build/bench/engine_print/bench_engine_print
glabels=${GLABELS:-1}
glabels_mem_kb=${GLABELS_MEM_KB:-10485760}
glabels_timeout=${GLABELS_TIMEOUT:-900}
mkdir -p "$work"

for tool in pdfinfo pdftoppm zbarimg python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$bench" ] || { echo "missing: $bench (ninja -C $build bench_engine_print)" >&2; exit 1; }
if [ "$glabels" = 1 ] && ! command -v glabels-3-batch >/dev/null; then
    echo "glabels-3-batch not installed (apt-get install -y glabels); peer skipped" >&2
    glabels=0
fi

# The cases: records, layout name, benchmark layout argument, labels per page.
cases=("1000 roll 0 1" "10000 roll 0 1" "1000 a4 1 24" "10000 a4 1 24")

# "time -v" field by its label.
time_field() { sed -n "s/^[[:space:]]*$2: //p" "$1" | tail -1; }

# Elapsed "h:mm:ss" or "m:ss.cc" as seconds.
seconds() { python3 -c 'import sys
p=[float(x) for x in sys.argv[1].split(":")]
s=0
for x in p: s=s*60+x
print(f"{s:.2f}")' "$1"; }

# check_pdf FILE RECORDS PER_PAGE CSV: page count, then the first and the last record's
# symbols on the first and the last page. Prints "ok" or what is wrong.
check_pdf() {
    local pdf=$1 rows=$2 per=$3 csv=$4 want pages problems=""
    want=$(((rows + per - 1) / per))
    pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages:[[:space:]]*//p')
    [ "$pages" = "$want" ] || problems+="pages ${pages:-none}, want $want; "
    local page line code qr
    for which in first last; do
        if [ $which = first ]; then page=1; line=$(head -1 "$csv"); else page=${pages:-1}; line=$(tail -1 "$csv"); fi
        code=$(cut -d, -f2 <<<"$line")
        qr=$(cut -d, -f3 <<<"$line")
        pdftoppm -f "$page" -l "$page" -r 300 -gray -singlefile "$pdf" "$pdf.$which" 2>/dev/null
        local decoded
        decoded=$(zbarimg -q --raw -Sdisable -Sqrcode.enable -Scode128.enable "$pdf.$which.pgm" 2>/dev/null)
        grep -qxF "$code" <<<"$decoded" || problems+="$which page: no Code 128 $code; "
        grep -qxF "$qr" <<<"$decoded" || problems+="$which page: no QR $qr; "
        rm -f "$pdf.$which.pgm"
    done
    echo "${problems:-ok}"
}

declare -A R
echo "work folder: $work" >&2
for c in "${cases[@]}"; do
    read -r rows layout arg per <<<"$c"
    key=$layout-$rows
    csv=$work/records-$rows.csv
    echo "== ours: $key" >&2
    /usr/bin/time -v -o "$work/ours-$key.time" "$bench" --brx_out="$work" \
        --benchmark_filter="PrintRun/$rows/$arg/0/" --benchmark_repetitions=3 \
        --benchmark_format=json >"$work/ours-$key.json" 2>"$work/ours-$key.err"
    # Median times of the three runs; memory from the first run, which is the one that meets
    # an empty heap (later runs reuse what the first one freed).
    read -r wlps clps usl growth table <<<"$(python3 -c 'import json,sys
rows=int(sys.argv[2])
d=json.load(open(sys.argv[1]))["benchmarks"]
runs=[b for b in d if b.get("run_type")=="iteration" and "error_occurred" not in b]
med=[b for b in d if b.get("aggregate_name")=="median"]
m=med[0] if med else runs[0]
print(round(rows/m["real_time"]*1e3), round(rows/m["cpu_time"]*1e3), round(m["cpu_time"]*1e3/rows),
      round(runs[0]["print_growth_MB"],1), round(runs[0]["table_MB"],1))' "$work/ours-$key.json" "$rows" 2>/dev/null ||
        echo "failed - - - -")"
    R[ours-$key-wlps]=$wlps
    R[ours-$key-clps]=$clps
    R[ours-$key-us]=$usl
    R[ours-$key-growth]=$growth
    R[ours-$key-table]=$table
    R[ours-$key-wall]=$(python3 -c "print(f'{$rows/$wlps:.2f}')" 2>/dev/null || echo -)
    R[ours-$key-rss]=$(($(time_field "$work/ours-$key.time" "Maximum resident set size (kbytes)") / 1024))
    R[ours-$key-check]=$(check_pdf "$work/ours-$layout-$rows.pdf" "$rows" "$per" "$csv")
    # The whole process once more, one run, as the peer is timed: start-up, import and print.
    /usr/bin/time -v -o "$work/ours-$key.process.time" "$bench" --brx_out="$work" \
        --benchmark_filter="PrintRun/$rows/$arg/0/" >/dev/null 2>&1
    R[ours-$key-process]=$(seconds "$(time_field "$work/ours-$key.process.time" "Elapsed (wall clock) time (h:mm:ss or m:ss)")")

    [ "$glabels" = 1 ] || continue
    echo "== glabels-3-batch: $key" >&2
    (
        ulimit -v "$glabels_mem_kb"
        exec /usr/bin/time -v -o "$work/gl-$key.time" timeout "$glabels_timeout" \
            glabels-3-batch -o "$work/gl-$key.pdf" -i "$csv" "$work/$key.glabels"
    ) >"$work/gl-$key.out" 2>&1
    status=$?
    wall=$(seconds "$(time_field "$work/gl-$key.time" "Elapsed (wall clock) time (h:mm:ss or m:ss)")")
    cpu=$(python3 -c "print($(time_field "$work/gl-$key.time" "User time (seconds)") + $(time_field "$work/gl-$key.time" "System time (seconds)"))")
    R[gl-$key-rss]=$(($(time_field "$work/gl-$key.time" "Maximum resident set size (kbytes)") / 1024))
    R[gl-$key-wall]=$wall
    R[gl-$key-process]=$wall
    R[gl-$key-growth]="-"
    R[gl-$key-table]="-"
    if [ $status -eq 0 ]; then
        R[gl-$key-wlps]=$(python3 -c "print(round($rows/$wall))")
        R[gl-$key-clps]=$(python3 -c "print(round($rows/$cpu))")
        R[gl-$key-us]=$(python3 -c "print(round($cpu*1e6/$rows))")
        R[gl-$key-check]=$(check_pdf "$work/gl-$key.pdf" "$rows" "$per" "$csv")
    else
        R[gl-$key-wlps]="failed"
        R[gl-$key-clps]="-"
        R[gl-$key-us]="-"
        reason=$(grep -v "^LABEL FILE" "$work/gl-$key.out" | grep -m1 -iE "memory|killed|error|abort|signal|terminated" | head -1)
        R[gl-$key-check]="exit $status after ${wall}s at ${R[gl-$key-rss]} MB peak; ${reason:-see $work/gl-$key.out}"
    fi
done

echo
fmt='%-12s %-9s | %9s %9s %9s | %7s %9s %8s %9s %8s\n'
printf "$fmt" "case" "program" "labels/s" "labels/s" "us/label" "wall s" "process s" "peak MB" "growth MB" "table MB"
printf "$fmt" "" "" "(wall)" "(CPU)" "(CPU)" "" "(wall)" "" "" ""
echo "--------------------------------------------------------------------------------------------------------"
for c in "${cases[@]}"; do
    read -r rows layout arg per <<<"$c"
    key=$layout-$rows
    for who in ours gl; do
        [ -n "${R[$who-$key-wlps]:-}" ] || continue
        printf "$fmt" "$key" "$([ $who = ours ] && echo brindomex || echo glabels)" "${R[$who-$key-wlps]}" \
            "${R[$who-$key-clps]}" "${R[$who-$key-us]}" "${R[$who-$key-wall]}" "${R[$who-$key-process]:--}" "${R[$who-$key-rss]}" \
            "${R[$who-$key-growth]}" "${R[$who-$key-table]}"
    done
done
echo
echo "brindomex: the print run alone (median of 3 runs in one process); growth MB = peak resident"
echo "  memory while printing minus the resident memory after the import (first run); table MB = what"
echo "  the import added; peak MB = the whole process (time -v) with its 3 runs."
echo "process s: the whole process, one run: start-up, import and print (and writing the .glabels files)."
echo "glabels-3-batch: the whole process, one run (start-up and reading the CSV included); CPU = user + system."
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"
echo
for c in "${cases[@]}"; do
    read -r rows layout arg per <<<"$c"
    key=$layout-$rows
    echo "check $key: brindomex ${R[ours-$key-check]}; glabels ${R[gl-$key-check]:-not run}"
done
if [[ "${R[ours-roll-1000-us]:-}" =~ ^[0-9]+$ && "${R[ours-roll-10000-us]:-}" =~ ^[0-9]+$ ]]; then
    python3 - "${R[ours-roll-1000-wlps]}" "${R[ours-roll-1000-us]}" "${R[ours-roll-10000-us]}" \
        "${R[ours-roll-10000-wall]}" "${R[gl-roll-1000-wlps]:-}" "${R[ours-roll-1000-process]:-}" \
        "${R[gl-roll-1000-process]:-}" "${R[ours-roll-10000-process]:-}" <<'EOF'
import sys
lps1k, us1k, us10k, wall10k, gl, proc1k, glproc1k, proc10k = sys.argv[1:9]
print(f"roll: CPU cost per label at 10,000 vs 1,000: {100 * (float(us10k) / float(us1k) - 1):+.1f} %;"
      f" 10,000 labels printed in {wall10k} s wall ({proc10k} s as a whole process)")
if gl.isdigit():
    print(f"roll 1,000: {float(lps1k) / float(gl):.1f} x glabels-3-batch's labels per second (wall)")
    if proc1k and glproc1k:
        print(f"roll 1,000, whole processes: {float(glproc1k) / float(proc1k):.1f} x glabels-3-batch's labels per second")
EOF
fi
