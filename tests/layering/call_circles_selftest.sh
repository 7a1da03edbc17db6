#!/usr/bin/env bash
# The call-circle check itself: it passes files that call one way and fails two that call each
# other through a third. Usage: call_circles_selftest.sh CHECK_SCRIPT CXX
set -euo pipefail

check=$1
cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compile() {
    printf '%s\n' "$2" >"$work/$1.cpp"
    "$cxx" -c "$work/$1.cpp" -o "$work/$1.o"
}

compile top 'void Middle(); void Top() { Middle(); }'
compile middle 'void Bottom(); void Middle() { Bottom(); }'
compile bottom 'inline int Shared() { return 1; } int Bottom() { return Shared(); }'
if ! bash "$check" "$work"/top.o "$work"/middle.o "$work"/bottom.o >/dev/null; then
    echo "expected the check to pass files that call one way"
    exit 1
fi

compile bottom 'void Top(); void Bottom() { Top(); }'
if bash "$check" "$work"/top.o "$work"/middle.o "$work"/bottom.o >/dev/null; then
    echo "expected the check to fail a circle through a third file"
    exit 1
fi
echo "the call-circle check passes calls one way and fails a circle"
