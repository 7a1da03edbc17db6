#!/usr/bin/env bash
# Checks the include directions between the source folders: a folder of src/ includes only from
# itself and the folders below it; a layer of frontend/ (terminal → records → model → core, and
# page, the browser's front end, beside terminal)
# includes only from itself and the layers below it, named "frontend/LAYER/...", and nothing of
# src/ (the front end knows the library by DrovaCore.h alone). Usage: check_layering.sh ROOT
# (the folder holding src/ and frontend/).
set -uo pipefail

root=$1

# The folders each folder of src/ may include from, itself included.
declare -A allowed=(
    [utils]="utils"
    [platform]="utils platform"
    [core]="utils platform core"
    [world]="utils platform core world"
    [creatures]="utils platform core world creatures"
    [game]="utils platform core world creatures game"
    [actions]="utils platform core world creatures game actions"
    [zoneview]="utils platform core world creatures game actions zoneview"
)
# The layers of frontend/ each layer may include from, itself included.
declare -A frontendAllowed=(
    [core]="core"
    [model]="core model"
    [records]="core model records"
    [terminal]="core model records terminal"
    [page]="core model records page"
)
# The library-lifetime objects are defined in one file that sees every folder.
exempt="src/core/lifetime.cpp"

status=0
fail() {
    echo "$1"
    status=1
}

# Quoted includes of one file, one per line.
quoted_includes() {
    sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$1"
}

# The includes of one file of a folder, against the folders it may include from (allowed).
# Includes are named from the root: "FOLDER/..." in src/, "frontend/LAYER/..." in the front end
# (prefix "frontend/").
check_file() {
    local file=$1 folder=$2 allowed=$3 prefix=$4 relative=${1#"$root"/}
    [ "$relative" = "$exempt" ] && return
    local include
    while IFS= read -r include; do
        if [ "$include" = "DrovaCore.h" ]; then
            continue
        fi
        if [[ "$include" != "$prefix"*/* ]]; then
            fail "$relative: \"$include\" is not named from the ${prefix:-src/} root"
            continue
        fi
        local target=${include#"$prefix"}
        target=${target%%/*}
        if [[ " $allowed " != *" $target "* ]]; then
            fail "$relative: \"$include\": $prefix$folder may not include from $prefix$target"
        fi
    done < <(quoted_includes "$file")
}

# Every folder of one tree (src/ or frontend/) against its table of allowed folders.
check_tree() {
    local tree=$1 prefix=$2
    local -n order=$3
    local directory folder file
    for directory in "$root/$tree"/*/; do
        [ -d "$directory" ] || continue
        folder=$(basename "$directory")
        if [ -z "${order[$folder]+known}" ]; then
            fail "$tree/$folder: a folder without a place in the include order"
            continue
        fi
        while IFS= read -r -d '' file; do
            check_file "$file" "$folder" "${order[$folder]}" "$prefix"
        done < <(find "$directory" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
    done
}

check_tree src "" allowed
if [ -d "$root/frontend" ]; then
    while IFS= read -r -d '' file; do
        fail "${file#"$root"/}: a front-end file outside the layers"
    done < <(find "$root/frontend" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
    check_tree frontend frontend/ frontendAllowed
fi

if [ $status -eq 0 ]; then
    echo "every include follows the folder order"
fi
exit $status
