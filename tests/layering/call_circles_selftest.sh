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

# Across folders: a circle inside one library passes, one through two libraries fails unless a
# tie names the call that closes it, and a tie that closes nothing fails.
compile a_one 'void Two(); void One() { Two(); }'
compile a_two 'void One(); void Three(); void Two() { One(); Three(); }'
compile b_three 'void One(); void Three() { One(); }'
ar rc "$work/liba.a" "$work/a_one.o" "$work/a_two.o"
ar rc "$work/libb.a" "$work/b_three.o"
if ! bash "$check" --across-folders "$work/liba.a" >/dev/null; then
    echo "expected the check across folders to pass a circle inside one folder"
    exit 1
fi
if bash "$check" --across-folders "$work/liba.a" "$work/libb.a" >/dev/null; then
    echo "expected the check across folders to fail a circle through two folders"
    exit 1
fi
printf '# ties\nThree()  # why it stays\n' >"$work/ties.txt"
if ! bash "$check" --across-folders --ties "$work/ties.txt" "$work/liba.a" "$work/libb.a" >/dev/null; then
    echo "expected a tie to pass the circle that its call closes"
    exit 1
fi
printf 'Three()  # why it stays\nFour()  # gone\n' >"$work/ties.txt"
if bash "$check" --across-folders --ties "$work/ties.txt" "$work/liba.a" "$work/libb.a" >/dev/null; then
    echo "expected a tie that no file calls to fail the check"
    exit 1
fi

# The lifetime objects: using one is no call, a function defined beside them is.
compile user 'extern int shared; void Made() {} int Use() { return shared; }'
compile life 'void Made(); int shared = 0; struct M { M() { Made(); } } made;'
if ! bash "$check" --lifetime "$work/life.o" "$work/user.o" >/dev/null; then
    echo "expected using a lifetime object to be no call into its file"
    exit 1
fi
compile user 'int Reach(); void Made() {} int Use() { return Reach(); }'
compile life 'void Made(); int Reach() { return 0; } struct M { M() { Made(); } } made;'
if bash "$check" --lifetime "$work/life.o" "$work/user.o" >/dev/null; then
    echo "expected a call of a function beside the lifetime objects to count"
    exit 1
fi
echo "the call-circle check passes calls one way and fails circles; folders, ties and the lifetime objects count as they should"
