#!/usr/bin/env bash
# The batch mode of the built drova, on copies of the game directory.
# Usage: batch_test.sh GAME_DIR SCENARIO
set -euo pipefail
GAME_DIR=$1
scenario=$2
source "$(dirname "$0")/../game_copy.sh"

# A scripted game: a new game, steps on three levels, turns, a save and a load of it.
script=$(cat <<'SCRIPT'
:player Delver
:new
# down two levels, then about
-5
-5
8
6
WAIT
2
4
WAIT
:save saved.sav
9
WAIT
:load saved.sav
WAIT
SCRIPT
)

batch() {  # batch GAME_FOLDER [OPTIONS...] < script
    local folder=$1
    shift
    (cd "$work" && exec "$folder/drova" --batch "$@")
}

line_of() {  # line_of NUMBER OUTPUT: the summary line of script line NUMBER
    grep "^$1 " <<<"$2" || fail "no line $1 in: $2"
}

same_seed_same_game() {
    cp "$game/data/cfg/setup.cfg" "$game/data/cfg/setup.cfg.before"
    cp -r "$game" "$work/second"
    local first second
    first=$(batch "$game" --seed 4242 <<<"$script")
    second=$(batch "$work/second" --seed 4242 <<<"$script")
    echo "$first"
    [ "$first" = "$second" ] || fail "the same seed and script gave different games:
$first
---
$second"
    [ "$(wc -l <<<"$first")" -eq 15 ] || fail "one line per command (blank and comment lines skipped)"
    if grep -E '[0-9]{2}/[0-9]{2}/[0-9]{2}|[0-9]{2}:[0-9]{2}:[0-9]{2}' <<<"$first"; then
        fail "a summary line holds a date or time"
    fi

    # The content: the new game starts on level 0 with full action points, the level steps
    # go down, each step costs one point, a wait runs a turn.
    local new down step wait
    new=$(line_of 2 "$first")
    [[ $new == "2 :new -> ok | turn 0 | at "*",0 | LP "*" | AP 6/6 | "* ]] || fail "new game: $new"
    down=$(line_of 5 "$first")
    [[ $down == "5 -5 -> 4 | turn 0 | at "*",2 | "*"| AP 4/6 |"* ]] || fail "two levels down: $down"
    wait=$(line_of 8 "$first")
    [[ $wait == "8 WAIT -> 1 | turn 1 | "*"| AP 6/6 |"* ]] || fail "a wait runs a turn: $wait"
    step=$(line_of 9 "$first")
    [[ $step == "9 2 -> 5 | turn 1 |"* ]] || fail "a step after the turn: $step"

    # Loading the save gives back the saved state: turn, cell and life points.
    local saved loaded
    saved=$(line_of 12 "$first" | cut -d'|' -f2-4)
    loaded=$(line_of 15 "$first" | cut -d'|' -f2-4)
    [ "$saved" = "$loaded" ] || fail "the loaded game differs from the saved one: $saved / $loaded"
    [ -s "$work/saved.sav" ] || fail "no save file written"
    # The note beside the save: its turn, and the seed and player type the list of saves shows.
    [ "$(cat "$work/saved.sav.turn")" = "$(printf 'turn 2\nseed 4242\nplayer Delver')" ] ||
        fail "the turn note beside the save: $(cat "$work/saved.sav.turn")"
    [ ! -e "$game/data/Games/AutoSaveLast.sav" ] || fail "the batch mode wrote the autosave"
    # --seed and :player hold for the run only: the settings file is as it was before.
    cmp -s "$game/data/cfg/setup.cfg" "$game/data/cfg/setup.cfg.before" ||
        fail "the batch run changed the settings: $(cat "$game/data/cfg/setup.cfg")"

    # Another seed, another game.
    cp -r "$work/second" "$work/third"
    local other
    other=$(batch "$work/third" --seed 777 <<<"$script")
    [ "$other" != "$first" ] || fail "seeds 4242 and 777 gave the same game"
}

zone_document() {
    local output
    output=$(printf ':player Hewer\n:new\n:zone\n' | batch "$game")
    grep -q '^<ZoneInfo>$' <<<"$output" || fail "no zone document printed: $output"
    grep -q '^3 :zone -> ok | turn 0 | ' <<<"$output" || fail "no line for :zone: $output"
    [ "$(grep -c '<INFO>' <<<"$output")" -ge 1 ] || fail "the player's INFO is missing"
}

failed_meta_command() {
    local output status=0
    output=$(printf ':player Delver\n:new\n:load missing.sav\nWAIT\n' | batch "$game") || status=$?
    [ $status -eq 1 ] || fail "a failed :load must end with status 1, not $status"
    grep -q '^3 :load missing.sav -> failed: the save missing.sav does not load' <<<"$output" ||
        fail "the failure is not explained: $output"
    ! grep -q 'WAIT' <<<"$output" || fail "commands after the failure ran"

    status=0
    output=$(printf ':seed twelve\n' | batch "$game") || status=$?
    [ $status -eq 1 ] || fail ":seed twelve must fail"
    status=0
    printf 'WAIT\n' | batch "$game" --seed twelve 2>"$work/err" || status=$?
    [ $status -eq 2 ] || fail "--seed twelve is a usage error"
    grep -q 'whole number' "$work/err" || fail "the usage error is not explained"
}

# Ten times two unseeded runs at once in one game directory: each keeps its own drawn seed, so
# every recording verifies, and the settings file is never changed.
runs_at_once_keep_their_games() {
    cp "$game/data/cfg/setup.cfg" "$work/setup.before"
    sed -i '/^Seed=/d' "$game/data/cfg/setup.cfg" "$work/setup.before"
    local round script
    script=$(printf ':player Delver\n:new\n-5\n'; for _ in $(seq 12); do echo WAIT; done)
    for round in $(seq 10); do
        batch "$game" <<<"$script" >/dev/null &
        batch "$game" <<<"$script" >/dev/null &
        wait
    done
    cmp -s "$game/data/cfg/setup.cfg" "$work/setup.before" ||
        fail "the runs changed the settings: $(cat "$game/data/cfg/setup.cfg")"
    local recordings=("$game"/data/Games/*.drovarec) pids=() recording
    [ ${#recordings[@]} -eq 20 ] || fail "20 recordings expected, found ${#recordings[@]}"
    for recording in "${recordings[@]}"; do
        "$game/drova" --replay "$recording" --verify >"$recording.verdict" 2>&1 &
        pids+=($!)
    done
    local pid
    for pid in "${pids[@]}"; do
        wait "$pid" || fail "a recording does not verify: $(cat "$game"/data/Games/*.verdict)"
    done
}

# A run ended by a signal or by a closed pipe: the settings are as they were, nothing of the run
# stays in the temporary folder, and what it played is a complete recording.
interrupted_run_leaves_nothing_behind() {
    cp "$game/data/cfg/setup.cfg" "$work/setup.before"
    export TMPDIR=$work/tmp
    mkdir -p "$TMPDIR"
    local signal
    for signal in TERM INT HUP; do
        mkfifo "$work/in.$signal"
        # drova itself in the background (not a shell around it), so that it gets the signal.
        (cd "$work" && exec "$game/drova" --batch --seed 4242) <"$work/in.$signal" \
            >"$work/out.$signal" 2>&1 &
        local run=$!
        {
            printf ':player Hewer\n:new\nWAIT\nWAIT\n'
            # The input stays open: the run waits for more when the signal comes.
            for _ in $(seq 50); do
                grep -q '^4 WAIT' "$work/out.$signal" 2>/dev/null && break
                sleep 0.1
            done
            kill "-$signal" "$run"
            sleep 1
        } >"$work/in.$signal"
        local status=0
        wait "$run" || status=$?
        [ "$status" -eq $((128 + $(kill -l "$signal"))) ] ||
            fail "the run ended by SIG$signal exited $status: $(cat "$work/out.$signal")"
    done
    yes WAIT | batch "$game" --seed 4242 2>/dev/null | head -n 1 >/dev/null || true
    cmp -s "$game/data/cfg/setup.cfg" "$work/setup.before" ||
        fail "an interrupted run changed the settings: $(cat "$game/data/cfg/setup.cfg")"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "left in the temporary folder: $(ls -A "$TMPDIR")"
    local recording
    for recording in "$game"/data/Games/*.drovarec; do
        tail -n 1 "$recording" | grep -qE '^:end [0-9]+ [0-9a-f]{16}$' ||
            fail "$recording is not closed: $(tail -n 2 "$recording")"
    done
}

"$scenario"
echo "$scenario: passed"
