#!/usr/bin/env bash
# The recorder of the built drova and its --replay --verify, on a private copy of the game
# directory. Usage: verify_test.sh GAME-DIR SCENARIO
#   front_end_records_what_it_plays  an unseeded game with a save, a load, and a quit continued
#                                    from the autosave: one recording, with a drawn seed, that
#                                    verifies; with Record=0 no recording is written
#   refusals                         a changed checkpoint, changed content, a truncated, damaged
#                                    or foreign file: each its own message and exit status
#   on_the_screen                    the replay in a terminal (tmux): it plays, pauses, steps one
#                                    turn, goes faster, and quits
#   key_bar_fits                     the replay's bottom line whole at 80 x 24 and 120 x 40
set -uo pipefail

GAME_DIR=$1
scenario=$2
source "$(dirname "$0")/../frontend/game_copy.sh"
cd "$game" || exit 1
sed -i '/^Seed=/d' data/cfg/setup.cfg

waits() { for _ in $(seq "$1"); do echo WAIT; done; }

# Two runs of one game: 60 turns, a save, 10 turns, its load, 20 turns, quit; then the autosave
# continued for 45 turns. The player goes down a level and climbs back, to wait on level 0 where
# nothing fights: a dead player's game is not saved.
record_a_game() {
    { echo ":player Delver"; echo ":new"; echo "-5"; echo "WAIT"; echo "+5"; waits 58
      echo ":save data/Games/a.sav"
      waits 10; echo ":load data/Games/a.sav"; waits 20; echo ":save"; } |
        ./drova --batch >/dev/null 2>&1 || fail "the first run failed"
    { echo ":load"; echo "8"; waits 45; } | ./drova --batch >/dev/null 2>&1 ||
        fail "the continued run failed"
    recordings=(data/Games/*.drovarec)
    [ ${#recordings[@]} -eq 1 ] || fail "one recording expected, found: ${recordings[*]}"
    recording=${recordings[0]}
}

# verify EXPECTED-STATUS TEXT [FILE]: drova --replay FILE --verify ends so and says TEXT.
verify() {
    local expected=$1 text=$2 file=${3:-$recording} output status
    output=$(./drova --replay "$file" --verify 2>&1)
    status=$?
    echo "[$status] $output"
    [ "$status" -eq "$expected" ] || fail "exit status $status, not $expected, for $file"
    grep -qF -- "$text" <<<"$output" || fail "\"$text\" not said for $file"
}

case $scenario in
    front_end_records_what_it_plays)
        record_a_game
        grep -qE '^seed [0-9]+$' "$recording" || fail "no drawn seed in the header"
        ! grep -q '^Seed=' data/cfg/setup.cfg || fail "the drawn seed stayed in the settings"
        [ "$(grep -c '^:load ' "$recording")" -eq 2 ] || fail "the two loads are not recorded"
        [ "$(grep -c '^:check ' "$recording")" -eq 2 ] || fail "checkpoints at 50 and 100 expected"
        tail -n 1 "$recording" | grep -qE "^:end [0-9]+ [0-9a-f]{16}$" || fail "the recording is not closed with the game's digest"
        # The load of another save than the own autosave makes the game practice, in its
        # recording too.
        [ "$(grep -A1 '^:load data/Games/a.sav$' "$recording" | tail -n 1)" = ":practice" ] ||
            fail "the practice load is not marked in the recording"
        verify 0 "every checkpoint matches"
        verify 0 "a practice game from line"
        rm -f data/Games/*.drovarec
        echo "Record=0" >>data/cfg/setup.cfg
        { echo ":player Delver"; echo ":new"; waits 3; } | ./drova --batch >/dev/null 2>&1
        ! ls data/Games/*.drovarec 2>/dev/null || fail "Record=0 still records"
        ;;
    refusals)
        record_a_game
        cp "$recording" "$work/good"
        sed -E '0,/^:check 50 /s/^:check 50 .*/:check 50 0000000000000000/' "$work/good" >"$work/moved"
        verify 1 "turn 50 differs" "$work/moved"
        verify 1 "the same content made a different game" "$work/moved"
        head -n -1 "$work/good" >"$work/no-end"
        verify 3 "truncated recording" "$work/no-end"
        head -c -3 "$work/good" >"$work/cut"
        verify 3 "the last line is cut short" "$work/cut"
        sed '12a :jump 40' "$work/good" >"$work/damaged"
        verify 3 "damaged recording: line 13" "$work/damaged"
        verify 3 "not a recording" data/Games/a.sav
        verify 3 "cannot be read" "$work/missing"
        sed 's/^seed .*/seed 999/' "$work/good" >"$work/other-seed"
        verify 1 "differs" "$work/other-seed"
        echo "; a changed content file" >>data/cfg/bots.cfg
        verify 1 "the content files changed since the recording"
        ;;
    on_the_screen)
        record_a_game
        session=drova-replay-$$
        cleanups+=("tmux kill-session -t $session 2>/dev/null")
        tmux new-session -d -s "$session" -x 100 -y 30 \
            "./drova --replay $recording; echo EXIT=\$? >$work/exit; sleep 60"
        # The game's own status line on top (life, kills, places, the turn), the replay's below.
        status_line() { tmux capture-pane -t "$session" -p | tail -n 1; }
        game_line() { tmux capture-pane -t "$session" -p | head -n 1; }
        turn_shown() { game_line | sed -n -E 's/.*Turn ([0-9]+).*/\1/p'; }
        sleep 3
        status_line | grep -q "Replay  checkpoints" || fail "no replay status line: $(status_line)"
        game_line | grep -qE "LP [0-9-]+/[0-9]+ .*Kills [0-9]+ .*Kinds [0-9]/5" ||
            fail "the replay hides life, kills or places: $(game_line)"
        # A replay waits on its first turn for the watcher.
        status_line | grep -q "paused" || fail "the replay does not start paused: $(status_line)"
        [ "$(turn_shown)" -eq 0 ] || fail "the replay did not wait on its first turn: $(game_line)"
        before=$(turn_shown)
        tmux send-keys -t "$session" '.'
        sleep 1
        [ "$(turn_shown)" -eq $((before + 1)) ] || fail "a step is not one turn: $(status_line)"
        tmux send-keys -t "$session" '+'
        sleep 1
        status_line | grep -q "8 turns/s" || fail "+ is not faster: $(status_line)"
        # Space plays on: at the top speed the rest plays out, and the replay says how it ended.
        tmux send-keys -t "$session" '+' '+' '+' ' '
        for _ in $(seq 60); do
            status_line | grep -q "Ended: " && break
            sleep 1
        done
        # An unseeded game: the first part may end in death, or be left for the practice loaded after.
        # The scored game's end first, then the practice game's, the one the screen shows.
        # (Shorter at 100 columns: who killed left out, then "died T70".)
        ending="([Dd]ied|[Qq]uit|[Ll]eft)( on turn | T)[0-9]+( to [^;,(]+ \([0-9]+(, [a-z ]+)?\))?"
        status_line | grep -qE "Ended: scored game $ending; practice ($ending, )*$ending\.  q(: quit)? *$" ||
            fail "the end of the replay does not say how the games ended: $(status_line)"
        status_line | grep -q "practice" || fail "the practice game is not marked: $(status_line)"
        tmux send-keys -t "$session" q
        sleep 1
        [ "$(cat "$work/exit" 2>/dev/null)" = "EXIT=0" ] || fail "q does not end the replay"
        ;;
    key_bar_fits)
        # At 80 x 24 and 120 x 40 the replay's bottom line is whole: its keys while it plays, and
        # how the games ended (the scored one and the practice one) at its end.
        record_a_game
        for size in "80 24" "120 40"; do
            session=drova-replay-$$-${size% *}
            cleanups+=("tmux kill-session -t $session 2>/dev/null")
            tmux new-session -d -s "$session" -x "${size% *}" -y "${size#* }" \
                "./drova --replay $recording; sleep 60"
            bottom() { tmux capture-pane -t "$session" -p | tail -n 1 | sed 's/ *$//'; }
            sleep 3
            bottom | grep -qE "q:? quit$" || fail "the key bar is cut at $size: $(bottom)"
            bottom | grep -q "…" && fail "the key bar is cut at $size: $(bottom)"
            # Paused on its first turn, the bar still shows how to play on and step; ? lists all.
            bottom | grep -qE "space:? play .*\?:? keys" || fail "the paused bar hides its keys at $size: $(bottom)"
            tmux send-keys -t "$session" '?'
            sleep 1
            bottom | grep -qE "^Keys: .*faster.*slower.*quit$" || fail "? lists no keys at $size: $(bottom)"
            tmux send-keys -t "$session" '+' '+' '+' '+' ' '
            for _ in $(seq 60); do
                bottom | grep -q "Ended: " && break
                sleep 1
            done
            bottom | grep -qE "Ended: scored game .*; practice .*\.  q(: quit)? *$" ||
                fail "the ending line is cut at $size: $(bottom)"
            tmux kill-session -t "$session"
        done
        ;;
    short_game_is_verified)
        # Under 50 turns there is no checkpoint: the game's digest at the end still holds it.
        { echo ":player Hewer"; echo ":new"; echo "-5"
          for _ in $(seq 12); do echo 5; echo WAIT; done; } |
            ./drova --batch --seed 99 >/dev/null 2>&1 || fail "the run failed"
        recording=$(ls data/Games/*.drovarec)
        ! grep -q '^:check ' "$recording" || fail "a game of 12 turns has a checkpoint"
        verify 0 "every checkpoint matches"
        sed 's/^5$/WAIT/' "$recording" >"$work/altered"
        verify 1 "differs" "$work/altered"
        sed -E 's/^:end .*/:end/' "$recording" >"$work/no-digest"
        verify 3 "damaged recording" "$work/no-digest"
        ;;
    many_saves_stay_small)
        # 2,000 saves of as many names: the replay keeps a save file only while a later load
        # needs it, and leaves nothing in the temporary folder.
        { echo ":player Delver"; echo ":new"
          for i in $(seq 2000); do echo ":save $work/saves/s$i.sav"; done
          echo WAIT; echo ":load $work/saves/s1000.sav"; echo WAIT; } >"$work/script"
        mkdir -p "$work/saves"
        ./drova --batch --seed 7 <"$work/script" >/dev/null 2>&1 || fail "the run failed"
        recording=$(ls data/Games/*.drovarec)
        export TMPDIR=$work/tmp
        mkdir -p "$TMPDIR"
        ./drova --replay "$recording" --verify >"$work/verdict" 2>&1 &
        replay=$!
        largest=0
        while kill -0 "$replay" 2>/dev/null; do
            size=$(du -sk "$TMPDIR" 2>/dev/null | cut -f1)
            [ "${size:-0}" -gt "$largest" ] && largest=$size
            sleep 0.05
        done
        wait "$replay" || fail "the recording does not verify: $(cat "$work/verdict")"
        # The scratch holds a copy of the library (its size depends on the build) beside the
        # saves; one save of this game is a few KB, so 2,000 of them would be many MB.
        library_kb=$(du -sk "$(ls ./libDrovaCore.so ./*.dll 2>/dev/null | head -n 1)" | cut -f1)
        echo "largest scratch: ${largest} KB, of which the library ${library_kb} KB"
        [ $((largest - library_kb)) -lt 2048 ] ||
            fail "the replay's scratch grew to ${largest} KB beside the library"
        [ -z "$(ls -A "$TMPDIR")" ] || fail "left in the temporary folder: $(ls -A "$TMPDIR")"
        # A verification ended by SIGTERM half-way removes its scratch folder too.
        ./drova --replay "$recording" --verify >/dev/null 2>&1 &
        replay=$!
        sleep 2
        kill -TERM "$replay"
        status=0
        wait "$replay" || status=$?
        [ "$status" -eq 143 ] || fail "the interrupted verification exited $status"
        [ -z "$(ls -A "$TMPDIR")" ] || fail "an interrupted replay left: $(ls -A "$TMPDIR")"
        ;;
    *)
        fail "unknown scenario $scenario"
        ;;
esac
echo "ok: $scenario"
