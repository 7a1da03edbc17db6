#!/usr/bin/env bash
# What drova says when it cannot start, and what --info reports, on copies of the game directory.
# Usage: cli_test.sh GAME_DIR SCENARIO
set -euo pipefail
GAME_DIR=$1
scenario=$2
source "$(dirname "$0")/../game_copy.sh"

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
    grep -qx 'Grid size: 1 (the world is 40 x 40 areas on 10 levels)' "$work/out" ||
        fail "the grid size is not told: $(cat "$work/out")"
}

# --version names the one version of the project, that of project() in CMakeLists.txt.
version_is_the_projects() {
    local version
    version=$(sed -n 's/^project(DrovaCore VERSION \([0-9.]*\).*/\1/p' \
        "$(dirname "$0")/../../../CMakeLists.txt")
    [ -n "$version" ] || fail "no version in CMakeLists.txt"
    [ "$("$game/drova" --version)" = "drova $version" ] || fail "$("$game/drova" --version)"
}

# Options that exclude each other, or one the game does not know, are refused in one line that
# points to --help, and change nothing.
excluding_options() {
    local status=0 arguments expected
    for arguments in "--batch --info:--batch and --info exclude each other" \
        "--fast:unknown option --fast"; do
        expected="drova: ${arguments#*:}; drova --help lists them"
        status=0
        # shellcheck disable=SC2086
        "$game/drova" ${arguments%%:*} </dev/null >"$work/out" 2>"$work/err" || status=$?
        [ $status -eq 2 ] || fail "$arguments ended with $status, not 2"
        [ "$(cat "$work/err")" = "$expected" ] || fail "$(cat "$work/err")"
    done
}

# A content file the game cannot use is named before the run starts.
broken_content_is_named() {
    printf '(((garbage' >"$game/data/cfg/bots.cfg"
    printf '; nothing\n' >"$game/data/cfg/Area.cfg"
    "$game/drova" --batch </dev/null >"$work/out" 2>"$work/err" || true
    grep -qF "warning: $game/data/cfg/bots.cfg does not parse" "$work/err" || fail "$(cat "$work/err")"
    grep -qF "warning: $game/data/cfg/Area.cfg gives no special places" "$work/err" ||
        fail "$(cat "$work/err")"
}

# 200 KB of nesting: the check names the file and the library refuses it, with no stack overflow.
deep_content_is_named() {
    printf '%*s' 100000 '' | tr ' ' '(' >"$game/data/cfg/bots.cfg"
    local status=0
    "$game/drova" --batch </dev/null >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -lt 128 ] || fail "drova ended by signal $((status - 128)): $(tail -c 300 "$work/err")"
    grep -qF "warning: $game/data/cfg/bots.cfg does not parse (lists nest deeper than 64" \
        "$work/err" || fail "$(cat "$work/err")"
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

# --help tells the whole command language of the batch mode, its meta commands included.
help_lists_the_command_language() {
    "$game/drova" --help >"$work/out"
    local text
    for text in "--no-record" "FIGHT ID" "WAIT" "+D, -D" ":new" ":save [PATH]" ":load [PATH]" \
        ":zone" ":seed N" ":player TYPE" "| home" "the action points left" "refused: WHY"; do
        grep -qF -- "$text" "$work/out" || fail "--help does not say $text: $(cat "$work/out")"
    done
}

# A batch run with --no-record leaves no recording; without it, the game is recorded.
no_record_records_nothing() {
    printf ':player Delver\n:new\nWAIT\n' | "$game/drova" --batch --no-record --seed 3 >"$work/out"
    ! ls "$game"/data/Games/*.drovarec >/dev/null 2>&1 || fail "recorded: $(ls "$game/data/Games")"
    printf ':player Delver\n:new\nWAIT\n' | "$game/drova" --batch --seed 3 >"$work/out"
    ls "$game"/data/Games/*.drovarec >/dev/null 2>&1 || fail "not recorded: $(ls "$game/data/Games")"
}

no_terminal() {
    expect_failure "playing needs a terminal; for commands from a script use --batch" "$game/drova"
}

"$scenario"
echo "$scenario: passed"
