#!/usr/bin/env bash
# Checks that the given libraries keep no state between calls outside the library-lifetime
# objects: every object of static storage that lies in a writable section (a file-scope
# variable, a function-local static, a static data member) must be defined in a file named
# lifetime.cpp, or be declared const in its source file (a constant that is built at load time
# lands in a writable section too). The sources are then searched for function-local statics
# that are not const, which catches the files of the other platforms as well.
# Usage: check_mutable_state.sh SOURCE_DIR LIBRARY.a|FILE.o...
set -uo pipefail

sources=$1
shift
objdump -t "$@" >/dev/null 2>&1 || { echo "objdump cannot read $*"; exit 2; }

status=0

# "FILE<TAB>SYMBOL" for each data object in .data*, .bss*, .tdata or .tbss (not the read-only
# relocated .data.rel.ro), of the object files that are not lifetime.cpp.
found=$(objdump -t "$@" | awk '
    /^In archive/ { next }
    /file format/ { file = $1; sub(/:$/, "", file); sub(/.*\//, "", file); next }
    # Symbol table lines: value, flags ("O" marks an object), section, size, name.
    match($0, / O [^ \t]+/) && file != "lifetime.cpp.o" {
        section = substr($0, RSTART + 3, RLENGTH - 3)
        if (section !~ /^\.(data|bss|tdata|tbss)/ || section ~ /^\.data\.rel\.ro/) next
        name = $NF
        if (name ~ /^(_ZGV|DW\.ref\.)/) next  # guard variables, the personality reference
        print file "\t" name
    }' | c++filt | sort -u)

while IFS=$'\t' read -r object symbol; do
    [[ -z $object ]] && continue
    source=$(find "$sources" -name "${object%.o}" | head -n 1)
    # The variable's own name: the last part of the qualified name, without its ABI tag.
    name=${symbol##*::}
    name=${name%%\[*}
    if [[ -n $source ]] &&
        grep -Eq "\b(const|constexpr)\b[^;(=]*[[:space:]&*]${name}[[:space:]]*([=;{(\[]|$)" "$source"; then
        continue
    fi
    echo "mutable state outside the lifetime objects: ${source:-$object}: $symbol"
    status=1
done <<<"$found"

# Function-local statics: an indented "static" that is not const, constexpr, a cast or an
# assertion, and not a member declaration (a header's class body, left out here).
while IFS= read -r line; do
    echo "a function-local static outside the lifetime objects: $line"
    status=1
done < <(grep -rnE '^[[:space:]]+static[[:space:]]' --include='*.cpp' "$sources" |
    grep -vE 'static[[:space:]]+(const|constexpr|constinit[[:space:]]+const)\b|static_(cast|assert)' |
    grep -vE '^[^:]*/lifetime\.cpp:')

if [[ $status -eq 0 ]]; then
    echo "no mutable state outside the lifetime objects"
fi
exit $status
