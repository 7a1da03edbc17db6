#!/usr/bin/env bash
# The members of a class spread over several folders are defined where their header says: in a
# header of src/, a group of members headed "// Defined in FILE" (FILE under src/) holds the
# members defined in FILE and in no other file. Members defined in the class body are not looked
# for. Usage: check_member_files.sh ROOT
set -euo pipefail

root=$1
status=0

# One line per member declared out of line: class, name, the file its group names, header line.
members_of() {
    awk '
        /^class [A-Za-z_][A-Za-z_0-9]*/ {
            cls = $2; file = ""; decl = ""; nested = 0; next
        }
        /^};/ { cls = ""; next }
        cls == "" { next }
        /^[ \t]*\/\/ Defined in / {
            file = $4; sub(/[.:]$/, "", file); next
        }
        /^[ \t]*\/\// { next }
        # The body of a nested type holds none of the class members.
        /^[ \t]+(struct|class|enum)[^;]*\{[ \t]*$/ { nested++; next }
        nested > 0 { if ($0 ~ /^[ \t]+};/) { nested-- } next }
        {
            text = $0; sub(/[ \t]*\/\/.*$/, "", text)
            decl = decl " " text
            if (text !~ /[;{}][ \t]*$/) { next }
            whole = decl; decl = ""
            if (whole ~ /\{/ || whole !~ /\(/) { next }
            head = substr(whole, 1, index(whole, "(") - 1)
            n = split(head, words, /[ \t*&]+/)
            name = words[n]
            if (name == "" || file == "") {
                if (name != "") { printf "%s %s - %d\n", cls, name, FNR }
                next
            }
            printf "%s %s %s %d\n", cls, name, file, FNR
        }
    ' "$1"
}

while IFS= read -r header; do
    grep -q '^[ \t]*// Defined in ' "$header" || continue
    while read -r cls name file line; do
        where="${header#"$root"/}:$line"
        if [ "$file" = - ]; then
            echo "$where: $cls::$name stands in no \"Defined in\" group"
            status=1
            continue
        fi
        pattern="\\b${cls}::${name}\\("
        mapfile -t defined < <(cd "$root" && grep -rlE "$pattern" src --include='*.cpp' | sort)
        if [ "${#defined[@]}" -eq 0 ]; then
            echo "$where: $cls::$name, said to be defined in $file, is defined nowhere in src/"
            status=1
        elif [ "${#defined[@]}" -ne 1 ] || [ "${defined[0]}" != "src/$file" ]; then
            echo "$where: $cls::$name, said to be defined in $file, is defined in ${defined[*]}"
            status=1
        fi
    done < <(members_of "$header")
done < <(find "$root/src" -name '*.h' | sort)

exit $status
