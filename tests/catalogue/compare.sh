#!/usr/bin/env bash
# Plays the seeds FIRST to LAST with drova-records (each seed in a process of its own, several at
# once) and compares their catalogue lines with those of the golden file; a difference names the
# seeds that changed and shows the lines. Usage:
#   compare.sh GOLDEN FIRST LAST COMMAND...    (COMMAND: drova-records LIBRARY CFG, or wine ...)
# With GOLDEN "-", prints the lines instead (scripts/catalogue writes the golden file so).
set -euo pipefail

golden=$1 first=$2 last=$3
shift 3
jobs=${DROVA_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export work
# Line ends as a Windows program writes them read the same.
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
    '"$@" catalogue {} {} 2>"$work/{}.err" | tr -d "\r" >"$work/{}.txt"; [ "$(cat "$work/{}.txt" | wc -l)" -gt 0 ] || echo {} >>"$work/failed"' \
    sh "$@"
if [ -s "$work/failed" ]; then
    for seed in $(sort -n "$work/failed"); do
        echo "seed $seed could not be played:"
        sed 's/^/    /' "$work/$seed.err"
    done
    exit 1
fi
for seed in $(seq "$first" "$last"); do
    cat "$work/$seed.txt"
done >"$work/made"
if [ "$golden" = "-" ]; then
    cat "$work/made"
    exit 0
fi
grep -E "^seed ($(seq -s '|' "$first" "$last")) " "$golden" >"$work/expected" || true
if cmp -s "$work/expected" "$work/made"; then
    echo "seeds $first to $last: $(wc -l <"$work/made") catalogue lines as in $(basename "$golden")"
    exit 0
fi
changed=$({ diff "$work/expected" "$work/made" || true; } |
    sed -n -E 's/^[<>] seed ([0-9]+) .*/\1/p' | sort -nu | tr '\n' ' ')
echo "The catalogue changed for seeds: $changed"
echo "(- the golden file, + this build; regenerate with scripts/catalogue if the change is meant)"
diff -u --label golden --label "this build" "$work/expected" "$work/made" | tail -n +3 || true
exit 1
