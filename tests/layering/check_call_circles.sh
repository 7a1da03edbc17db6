#!/usr/bin/env bash
# Checks that no two files of the given libraries call each other, directly or through others:
# each object file's calls are the symbols it leaves undefined, and a call goes to the file that
# defines the symbol (weak definitions, the inline functions of headers, belong to no file).
# Usage: check_call_circles.sh [--across-folders] [--lifetime FILE.o] [--ties FILE]
#                              LIBRARY.a|FILE.o...
#   --across-folders  only a circle through files of two libraries (folders) counts; the files
#                     of one folder may call each other (the members of one class)
#   --lifetime FILE.o the library-lifetime objects: using one of them is no call into that file,
#                     so only the functions it defines are called there
#   --ties FILE       calls that the check passes over, one demangled symbol a line with the
#                     reason after " # "; a tie that no file uses any more fails the check
set -uo pipefail

across=0
lifetime=""
ties=/dev/null
while [[ $# -gt 0 ]]; do
    case $1 in
        --across-folders) across=1; shift ;;
        --lifetime) lifetime=$2; shift 2 ;;
        --ties) ties=$2; shift 2 ;;
        *) break ;;
    esac
done
objects=("$@")
[[ -n $lifetime ]] && objects+=("$lifetime")

nm -A --defined-only "${objects[@]}" 2>/dev/null >/dev/null || { echo "nm cannot read ${objects[*]}"; exit 2; }
[[ -r $ties ]] || { echo "cannot read the ties in $ties"; exit 2; }

# One tab-separated line per definition and per call, the symbol demangled last: the ties name
# symbols as the code spells them.
{
    nm -A --defined-only "${objects[@]}" |
        awk 'NF >= 3 && $(NF-1) ~ /^[TDBR]$/ { print "D\t" $1 "\t" $(NF-1) "\t" $NF }'
    nm -A --undefined-only "${objects[@]}" | awk 'NF >= 3 { print "U\t" $1 "\t-\t" $NF }'
} | c++filt | awk -F'\t' -v across="$across" -v lifetime="$lifetime" -v ties="$ties" '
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
    function folder_of(file) { return file ~ /\// ? substr(file, 1, index(file, "/") - 1) : file }
    BEGIN {
        while ((getline line < ties) > 0) {
            sub(/(^|[ \t]+)#.*/, "", line)
            if (line != "") tie[line] = 1
        }
        lifetimeFile = lifetime == "" ? "" : file_of(lifetime)
    }
    $1 == "D" {
        f = file_of($2)
        files[f] = 1
        if (f == lifetimeFile && $3 != "T") next
        definer[$4] = f
        next
    }
    $1 == "U" { calls[file_of($2), $4] = 1; files[file_of($2)] = 1 }
    END {
        count = 0
        for (f in files) { index_of[f] = ++count; name_of[count] = f }
        for (key in calls) {
            split(key, pair, SUBSEP)
            if (!(pair[2] in definer) || definer[pair[2]] == pair[1]) continue
            if (pair[2] in tie) { used[pair[2]] = 1; continue }
            reach[index_of[pair[1]], index_of[definer[pair[2]]]] = 1
        }
        for (k = 1; k <= count; ++k)
            for (i = 1; i <= count; ++i)
                if ((i, k) in reach)
                    for (j = 1; j <= count; ++j)
                        if ((k, j) in reach) reach[i, j] = 1
        status = 0
        for (i = 1; i <= count; ++i)
            for (j = i + 1; j <= count; ++j)
                if ((i, j) in reach && (j, i) in reach &&
                    (!across || folder_of(name_of[i]) != folder_of(name_of[j]))) {
                    print name_of[i] " and " name_of[j] " call each other (in a circle)"
                    status = 1
                }
        for (t in tie)
            if (!(t in used)) {
                print "the tie " t " is called from no other file any more: remove it"
                status = 1
            }
        if (status == 0) print "no files call each other in a circle (" count " files)"
        exit status
    }'
