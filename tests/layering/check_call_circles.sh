#!/usr/bin/env bash
# Checks that no two files of the given libraries call each other, directly or through others:
# each object file's calls are the symbols it leaves undefined, and a call goes to the file that
# defines the symbol (weak definitions, the inline functions of headers, belong to no file).
# Usage: check_call_circles.sh LIBRARY.a|FILE.o...
set -uo pipefail

nm -A --defined-only "$@" 2>/dev/null >/dev/null || { echo "nm cannot read $*"; exit 2; }

{
    nm -A --defined-only "$@" | awk 'NF >= 3 && $(NF-1) ~ /^[TDBR]$/ { print "D", $1, $NF }'
    nm -A --undefined-only "$@" | awk 'NF >= 3 { print "U", $1, $NF }'
} | awk '
    # "path/libX.a:member.o:ADDRESS", "path/libX.a:member.o:" or "path/file.o:ADDRESS" gives
    # the file, named "X/member" in a library.
    function file_of(field,    n, i, parts, name, library) {
        n = split(field, parts, ":")
        for (i = n; i >= 1; --i) {
            if (parts[i] ~ /\.o$/) {
                name = parts[i]
                sub(/\.o$/, "", name)
                sub(/.*\//, "", name)
                if (i > 1 && parts[i - 1] ~ /\.a$/) {
                    library = parts[i - 1]
                    sub(/.*\//, "", library)
                    sub(/^lib/, "", library)
                    sub(/\.a$/, "", library)
                    name = library "/" name
                }
                return name
            }
        }
        return field
    }
    $1 == "D" { definer[$3] = file_of($2); files[file_of($2)] = 1; next }
    $1 == "U" { calls[file_of($2), $3] = 1; files[file_of($2)] = 1 }
    END {
        count = 0
        for (f in files) { index_of[f] = ++count; name_of[count] = f }
        for (key in calls) {
            split(key, pair, SUBSEP)
            if (pair[2] in definer && definer[pair[2]] != pair[1]) {
                reach[index_of[pair[1]], index_of[definer[pair[2]]]] = 1
            }
        }
        for (k = 1; k <= count; ++k)
            for (i = 1; i <= count; ++i)
                if ((i, k) in reach)
                    for (j = 1; j <= count; ++j)
                        if ((k, j) in reach) reach[i, j] = 1
        status = 0
        for (i = 1; i <= count; ++i)
            for (j = i + 1; j <= count; ++j)
                if ((i, j) in reach && (j, i) in reach) {
                    print name_of[i] " and " name_of[j] " call each other (in a circle)"
                    status = 1
                }
        if (status == 0) print "no files call each other in a circle (" count " files)"
        exit status
    }'
