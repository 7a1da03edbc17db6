#!/usr/bin/env bash
# Checks the include directions between the source folders: a folder of src/ includes only from
# itself and the folders below it; a layer of frontend/ (terminal → records → model → core)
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

check_file() {
    local file=$1 folder=$2 relative=${1#"$root"/}
    [ "$relative" = "$exempt" ] && return
    local include
    while IFS= read -r include; do
        if [ "$include" = "DrovaCore.h" ]; then
            continue
        fi
        if [[ "$include" != */* ]]; then
            fail "$relative: \"$include\" is not named from the src/ root"
            continue
        fi
        local target=${include%%/*}
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            fail "$relative: \"$include\": $folder may not include from $target"
        fi
    done < <(quoted_includes "$file")
}

check_frontend_file() {
    local file=$1 layer=$2 relative=${1#"$root"/}
    local include
    while IFS= read -r include; do
        if [ "$include" = "DrovaCore.h" ]; then
            continue
        fi
        if [[ "$include" != frontend/*/* ]]; then
            fail "$relative: \"$include\" is not a front-end file named from the root"
            continue
        fi
        local target=${include#frontend/}
        target=${target%%/*}
        if [[ " ${frontendAllowed[$layer]} " != *" $target "* ]]; then
            fail "$relative: \"$include\": frontend/$layer may not include from frontend/$target"
        fi
    done < <(quoted_includes "$file")
}

sources() {
    find "$1" -type f \( -name '*.h' -o -name '*.cpp' \) -print0
}

for directory in "$root"/src/*/; do
    [ -d "$directory" ] || continue
    folder=$(basename "$directory")
    if [ -z "${allowed[$folder]+known}" ]; then
        fail "src/$folder: a folder without a place in the include order"
        continue
    fi
    while IFS= read -r -d '' file; do
        check_file "$file" "$folder"
    done < <(sources "$directory")
done

if [ -d "$root/frontend" ]; then
    while IFS= read -r -d '' file; do
        fail "${file#"$root"/}: a front-end file outside the layers"
    done < <(find "$root/frontend" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
    for directory in "$root"/frontend/*/; do
        [ -d "$directory" ] || continue
        layer=$(basename "$directory")
        if [ -z "${frontendAllowed[$layer]+known}" ]; then
            fail "frontend/$layer: a folder without a place in the layer order"
            continue
        fi
        while IFS= read -r -d '' file; do
            check_frontend_file "$file" "$layer"
        done < <(sources "$directory")
    done
fi

if [ $status -eq 0 ]; then
    echo "every include follows the folder order"
fi
exit $status
