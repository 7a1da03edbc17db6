#!/usr/bin/env bash
# The mutable-state check itself: it passes constants and the lifetime objects, and fails a
# file-scope variable, a function-local static and one that only the sources show.
# Usage: mutable_state_selftest.sh CHECK_SCRIPT CXX
set -euo pipefail

check=$1
cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"

# Writes src/NAME.cpp and builds NAME.cpp.o from it, as the build names its objects.
compile() {
    printf '%s\n' "$2" >"$work/src/$1.cpp"
    "$cxx" -std=c++20 -c "$work/src/$1.cpp" -o "$work/$1.cpp.o"
}

passes() { bash "$check" "$work/src" "$@" >/dev/null; }

compile lifetime 'int counter = 0; int Next() { return ++counter; }'
compile keys '#include <string>
namespace { const std::string kKey = "Key"; }
std::string Key() { return kKey; }'
if ! passes "$work/lifetime.cpp.o" "$work/keys.cpp.o"; then
    echo "expected the check to pass a lifetime object and a constant built at load time"
    exit 1
fi

compile keys 'namespace { int counter = 0; } int Next() { return ++counter; }'
if passes "$work/keys.cpp.o"; then
    echo "expected the check to fail a file-scope variable"
    exit 1
fi

compile keys 'int Next() {
    static int counter = 0;
    return ++counter;
}'
if passes "$work/keys.cpp.o"; then
    echo "expected the check to fail a function-local static"
    exit 1
fi

# Not built here (another platform's file): the sources alone show it.
compile keys 'int Next() { return 1; }'
printf '%s\n' 'int Other() {' '    static unsigned calls = 0;' '    return ++calls;' '}' \
    >"$work/src/other_platform.cpp"
if passes "$work/keys.cpp.o"; then
    echo "expected the check to fail a function-local static of a file it was not given"
    exit 1
fi
echo "the mutable-state check passes constants and lifetime objects and fails other state"
