#!/usr/bin/env bash
# The terminal client of the built drova, driven in tmux (send-keys, capture-pane) on a copy of
# the game directory, in a tmux server of its own.
# Usage: terminal_test.sh GAME_DIR SCENARIO [FRAGILE_CONTENT_DIR]
set -euo pipefail
GAME_DIR=$1
scenario=$2
fragile=${3:-}
source "$(dirname "$0")/game_copy.sh"

socket="drova-test-$scenario-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
timeout_seconds=${DROVA_TEST_TIMEOUT:-20}
# Sanitizer builds write what they find to files here, checked at the end.
sanitizer_log=$work/sanitizer
sanitizer_options="log_path=$sanitizer_log:abort_on_error=1:halt_on_error=1:print_stacktrace=1"

# Ends the tmux server, and waits for drova to finish what it does on a hang-up (the autosave).
stop() {
    tmux_ kill-server 2>/dev/null || true
    local deadline=$((SECONDS + timeout_seconds))
    while pgrep -f "^$game/drova" >/dev/null && ((SECONDS < deadline)); do
        sleep 0.1
    done
}
cleanups+=("stop")

# Starts drova in a fresh tmux session of the given size, in the game copy.
start() {  # start COLUMNS ROWS [OPTIONS...]
    local columns=$1 rows=$2
    shift 2
    stop
    tmux_ new-session -d -s game -x "$columns" -y "$rows" \
        "cd '$game' && ASAN_OPTIONS=$sanitizer_options UBSAN_OPTIONS=$sanitizer_options \
            '$game/drova' $*; echo \"[drova ended: \$?]\"; sleep 600"
}
keys() { tmux_ send-keys -t game "$@"; }
screen() { tmux_ capture-pane -p -t game; }

# Waits until the screen shows the text (a fixed string), or fails showing the screen.
wait_for() {
    local text=$1 deadline=$((SECONDS + timeout_seconds))
    while ((SECONDS < deadline)); do
        if screen | grep -qF -- "$text"; then
            return 0
        fi
        sleep 0.1
    done
    echo "--- the screen:" >&2
    screen >&2
    fail "timed out waiting for: $text"
}

# Waits until the screen shows one of the texts; prints the first one found.
wait_for_any() {
    local deadline=$((SECONDS + timeout_seconds)) text
    while ((SECONDS < deadline)); do
        for text in "$@"; do
            if screen | grep -qF -- "$text"; then
                echo "$text"
                return 0
            fi
        done
        sleep 0.1
    done
    screen >&2
    fail "timed out waiting for one of: $*"
}

# The status line's "at X,Y" and "Turn N".
status_line() { screen | head -1; }
position() { status_line | sed -n -E 's/.* at ([0-9]+),([0-9]+) .*/\1 \2/p'; }
level() { status_line | sed -n -E 's/^ *Level ([0-9]+) .*/\1/p'; }
turn() { status_line | sed -n -E 's/.*Turn ([0-9]+).*/\1/p'; }

# Presses a key that moves the player and waits until the status line shows the new cell.
step_to() {  # step_to KEY X Y
    keys "$1"
    wait_for " at $2,$3 "
}

wait_for_turn() {  # wait_for_turn N
    wait_for "Turn $1"
}

first_start_play_save_quit() {
    sed -i 's/^UserTemplate=.*/UserTemplate=/' "$game/data/cfg/setup.cfg"
    start 100 30 --seed 11
    wait_for "Welcome! Choose your player type"
    local second
    second=$(screen | sed -n -E 's/.*│ 2 ([A-Za-z]+) .*/\1/p')
    [ -n "$second" ] || fail "no second player type listed"
    keys Down Enter
    wait_for "A new game begins"
    wait_for "Seed 11"
    wait_for "Level 0 at "
    grep -qx "UserTemplate=$second" "$game/data/cfg/setup.cfg" || fail "the player type is not kept"
    screen | grep -q '@' || fail "the player is not on the map"
    screen | grep -qF "Visible creatures" || fail "no creature panel"

    # Steps: one north (+Y, the top of the screen) and one sideways, away from the edges.
    local x y
    read -r x y <<<"$(position)"
    if ((y < 10)); then step_to 8 "$x" $((y + 1)); y=$((y + 1)); else step_to 2 "$x" $((y - 1)); y=$((y - 1)); fi
    if ((x < 10)); then step_to l $((x + 1)) "$y"; x=$((x + 1)); else step_to h $((x - 1)) "$y"; x=$((x - 1)); fi
    wait_for "AP 4/6"
    keys w
    wait_for_turn 1
    wait_for "AP 6/6"

    keys S
    wait_for "Save as:"
    keys BSpace BSpace BSpace BSpace "first-run" Enter
    wait_for "Saved to $game/data/Games/first-run.sav"
    [ -s "$game/data/Games/first-run.sav" ] || fail "no save file"

    keys q
    wait_for "Quit? The game is kept in the autosave for next time. (y/n)"
    keys n
    wait_for "?:help"
    keys q
    wait_for "(y/n)"
    keys y
    wait_for "[drova ended: 0]"
    [ -s "$game/data/Games/AutoSaveLast.sav" ] || fail "quitting wrote no autosave"

    # The next start offers the autosave, and it goes on where it stopped.
    start 100 30
    wait_for "Continue the autosaved game (turn 1)"
    keys Enter
    wait_for "Welcome back"
    wait_for "Turn 1"
    [ "$(position)" = "$x $y" ] || fail "the continued game is at $(position), not $x $y"
}

every_key_set_steps() {
    set_setting UserTemplate Delver
    start 100 30 --seed 5
    wait_for "A new game begins"
    local x y
    read -r x y <<<"$(position)"
    # Up the screen is +Y: arrows, the keypad with NumLock off (application keypad) and on,
    # and vi keys. Go away from the nearer edge first.
    local direction=1 up=(Up KP8 k 8) down=(Down KP2 j 2)
    ((y < 10)) || direction=-1
    local key
    for key in $( ((direction > 0)) && echo "${up[@]}" || echo "${down[@]}"); do
        y=$((y + direction))
        step_to "$key" "$x" "$y"
    done
    direction=1
    ((x < 10)) || direction=-1
    local right=(Right KP6 l 6) left=(Left KP4 h 4)
    for key in $( ((direction > 0)) && echo "${right[@]}" || echo "${left[@]}"); do
        x=$((x + direction))
        step_to "$key" "$x" "$y"
    done
    # Diagonals: keypad 9 and 1 (Home End PgUp PgDn with NumLock off) and y u b n.
    local diagonal=(9 "$((x + 1))" "$((y + 1))" 1 "$x" "$y" u "$((x + 1))" "$((y + 1))" b "$x" "$y"
        PPage "$((x + 1))" "$((y + 1))" End "$x" "$y")
    local i
    for ((i = 0; i < ${#diagonal[@]}; i += 3)); do
        step_to "${diagonal[i]}" "${diagonal[i + 1]}" "${diagonal[i + 2]}"
    done

    # Levels: > goes down (Z + 1), < up; there is no way up from level 0.
    keys '>'
    wait_for "Level 1 at $x,$y"
    keys '<'
    wait_for "Level 0 at $x,$y"
    keys '<'
    wait_for "This is the top level: there is no way up."
    # Keypad 5 waits.
    local now
    now=$(turn)
    keys KP5
    wait_for_turn $((now + 1))
    keys 5
    wait_for_turn $((now + 2))
}

views_and_prompts() {
    set_setting UserTemplate Hewer
    printf '((Workarea 20 20' >"$game/data/Games/broken.sav"
    start 100 30
    wait_for "A new game begins"

    keys x
    wait_for "Look 1/"
    wait_for "Life points"
    keys Escape
    wait_for "?:help"
    keys m
    wait_for "Your log, newest first"
    keys Escape
    keys '?'
    wait_for "Drova: the keys"
    wait_for "keypad with NumLock on or off"
    keys Escape
    wait_for "Visible creatures"

    keys f
    wait_for "There is nobody here to fight."
    keys Z
    wait_for "That key does nothing here"

    keys N
    wait_for "Start a new game? The running game is lost unless you saved it. (y/n)"
    keys n
    wait_for "The game goes on."
    keys w
    wait_for_turn 1
    keys N
    wait_for "(y/n)"
    keys y
    wait_for "A new game begins."
    wait_for_turn 0

    keys L
    wait_for "Load which save?"
    wait_for "broken  (turn 0)"
    keys Enter
    wait_for "Load broken? The running game is lost unless saved. (y/n)"
    keys y
    wait_for "The save broken does not load (it is missing or damaged); the game goes on."
}

small_terminal_notice() {
    set_setting UserTemplate Delver
    start 70 20
    wait_for "Please resize the terminal to at least 80 x 24"
    wait_for "(it is 70 x 20 now)"
    tmux_ resize-window -t game -x 100 -y 30
    wait_for "A new game begins"
    wait_for "Visible creatures"
    tmux_ resize-window -t game -x 80 -y 23
    wait_for "Please resize the terminal"
    tmux_ resize-window -t game -x 80 -y 24
    wait_for "Visible creatures"
}

hangup_autosaves() {
    set_setting UserTemplate Delver
    start 100 30
    wait_for "A new game begins"
    keys w
    wait_for_turn 1
    # Closing the terminal ends drova, which keeps the game in the autosave first.
    stop
    [ -s "$game/data/Games/AutoSaveLast.sav" ] || fail "no autosave after the terminal went away"
    [ "$(cat "$game/data/Games/AutoSaveLast.sav.turn")" = "turn 1" ] || fail "wrong turn noted"
}

fight_and_death() {
    [ -n "$fragile" ] || fail "the fragile content folder is needed"
    cp "$fragile"/player.cfg "$fragile"/bots.cfg "$game/data/cfg/"
    set_setting UserTemplate Wisp
    start 100 30 --seed 3
    wait_for "A new game begins"
    keys '>'
    wait_for "Level 1 at"
    # The hunters come; fight the first that reaches the player's cell, then wait for the end.
    local fought=0 waited
    for ((waited = 0; waited < 80; waited++)); do
        if screen | grep -qF "You have died."; then
            break
        fi
        if ((fought == 0)) && screen | grep -qF "Here with you:"; then
            keys f
            sleep 0.5
            if screen | grep -qF "Fight whom?"; then
                keys Enter
            fi
            wait_for "ATTACK Wisp"
            fought=1
        fi
        local now
        now=$(turn)
        keys w
        wait_for_any "Turn $((now + 1))" "You have died." >/dev/null
    done
    ((fought == 1)) || fail "no hunter reached the player to be fought"
    wait_for "You have died."
    wait_for "Game over"
    wait_for "Wisp ("
    wait_for "N: new game   L: load a save   q: quit"
    local report
    report=$(ls "$game"/data/Games/Death-*.txt 2>/dev/null | head -1)
    [ -n "$report" ] || fail "no death report file in data/Games"
    grep -qx "You have died." "$report" || fail "the report file: $(cat "$report")"
    grep -q "fell on level 1 at .* after [0-9]* turns\?, dismantled by Hunter ([0-9]*)\." "$report" ||
        fail "$(cat "$report")"
    wait_for "This report is kept in $report"
    keys N
    wait_for "A new game begins."
    wait_for "Turn 0"
}

"$scenario"
stop
if ls "$sanitizer_log".* >/dev/null 2>&1; then
    cat "$sanitizer_log".* >&2
    fail "the sanitizers found faults"
fi
echo "$scenario: passed"
