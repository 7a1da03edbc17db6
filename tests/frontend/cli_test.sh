#!/usr/bin/env bash
# What drova says when it cannot start, and what --info reports, on copies of the game directory.
# Usage: cli_test.sh GAME_DIR SCENARIO
set -euo pipefail
GAME_DIR=$1
scenario=$2
source "$(dirname "$0")/game_copy.sh"

expect_failure() {  # expect_failure MESSAGE COMMAND...: status 1 and the message on stderr
    local message=$1 status=0
    shift
    "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
    [ $status -eq 1 ] || fail "$* ended with $status, not 1"
    grep -qF -- "$message" "$work/err" || fail "$* did not say '$message': $(cat "$work/err")"
}

info_reports_the_library_answers() {
    "$game/drova" --info >"$work/out"
    grep -qx "Save game folder: $game/data/Games" "$work/out" || fail "$(cat "$work/out")"
    grep -q '^Player types: .' "$work/out" || fail "no player types: $(cat "$work/out")"
}

no_library() {
    expect_failure "cannot load the game library $work/none.so" "$game/drova" --lib "$work/none.so"
    expect_failure "is not a DrovaCore library" "$game/drova" --lib "$(command -v bash | xargs ldd |
        awk '/libc.so/ {print $3}')"
}

no_game_data() {
    rm -rf "$game/data"
    expect_failure "no game data beside the library: $game/data/cfg is missing" "$game/drova" --batch
}

no_terminal() {
    expect_failure "playing needs a terminal; for commands from a script use --batch" "$game/drova"
}

"$scenario"
echo "$scenario: passed"
