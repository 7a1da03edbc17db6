#!/usr/bin/env bash
# Packs a built release or win32 folder with CPack (its install rules) and copies the package
# into OUT-FOLDER; prints the package's path.
# Usage: make.sh BUILD-DIR OUT-FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
rm -rf "$build/packages"
(cd "$build" && cpack --config CPackConfig.cmake >cpack.log 2>&1) || {
    cat "$build/cpack.log" >&2
    exit 1
}
for package in "$build"/packages/*.deb "$build"/packages/*.zip; do
    [ -e "$package" ] || continue
    cp "$package" "$out/"
    echo "$out/$(basename "$package")"
done
