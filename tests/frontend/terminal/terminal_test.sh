#!/usr/bin/env bash
# The terminal client of the built drova, driven in tmux (send-keys, capture-pane) on a copy of
# the game directory, in a tmux server of its own.
# Usage: terminal_test.sh GAME_DIR SCENARIO [FRAGILE_CONTENT_DIR]
set -euo pipefail
GAME_DIR=$1
scenario=$2
fragile=${3:-}
source "$(dirname "$0")/../game_copy.sh"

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

# The status line's place ("at X,Y" or, in short, "L4 X,Y"), level and "Turn N".
status_line() { screen | head -1; }
position() { status_line | sed -n -E 's/.*( at | L[0-9]+ )([0-9]+),([0-9]+) .*/\2 \3/p'; }
level() { status_line | sed -n -E 's/^ *(Practice game +)?Level ([0-9]+) .*/\2/p'; }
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
    # --seed holds for its run: the choice kept the player type, not the seed.
    ! grep -q '^Seed=' "$game/data/cfg/setup.cfg" || fail "--seed was kept: $(cat "$game/data/cfg/setup.cfg")"
    cp "$game/data/cfg/setup.cfg" "$work/setup.chosen"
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
    wait_for "Save as: _"  # empty: the player names the save
    keys "first-run" Enter
    wait_for "Saved to $game/data/Games/first-run.sav"
    [ -s "$game/data/Games/first-run.sav" ] || fail "no save file"
    # The list of saves names each save's turn, player type and seed.
    keys L
    wait_for "first-run  (turn 1, $second, seed 11)"
    keys Escape

    keys q
    wait_for "Quit? The game is kept in the autosave for next time. (y/n)"
    keys n
    wait_for "?:help"
    keys q
    wait_for "(y/n)"
    keys y
    wait_for "[drova ended: 0]"
    [ -s "$game/data/Games/AutoSaveLast.sav" ] || fail "quitting wrote no autosave"
    # Playing, saving and quitting change no setting: only the player's choice was written.
    cmp -s "$game/data/cfg/setup.cfg" "$work/setup.chosen" ||
        fail "the game changed the settings: $(cat "$game/data/cfg/setup.cfg")"

    # The next start offers the autosave, and it goes on where it stopped.
    start 100 30
    wait_for "Continue the autosaved game (turn 1)"
    keys Enter
    wait_for "Welcome back"
    wait_for "Turn 1"
    [ "$(position)" = "$x $y" ] || fail "the continued game is at $(position), not $x $y"
    # The continued game still names the seed it was built from, though no setting holds it.
    wait_for "Seed 11"
    # A game loaded from a named save is practice: the status line and the start menu say so.
    keys L
    wait_for "first-run  ("
    keys "$(screen | grep -E '(first-run|AutoSaveLast)  \(' | grep -n 'first-run' | cut -d: -f1)"
    wait_for "(y/n)"
    keys y
    wait_for "Practice game  Level"
    keys q
    wait_for "(y/n)"
    keys y
    wait_for "[drova ended: 0]"
    start 100 30
    wait_for "Continue the autosaved game (turn 1, practice)"
    keys Enter
    wait_for "Practice game  Level"
    keys q
    wait_for "(y/n)"
    keys y
    wait_for "[drova ended: 0]"

    # A seed the player writes into the settings by hand holds for every game.
    echo "Seed=7" >>"$game/data/cfg/setup.cfg"
    start 100 30
    wait_for "New game as"
    keys Down Enter
    wait_for "A new game begins"
    wait_for "Seed 7"
}

# The same --seed builds the same world in the client and in batch mode, recorded or not, however
# many games the type chooser built before the first one (the saves compare without their dates).
seed_builds_the_batch_world() {
    local record type dated='s#[0-9]{2}/[0-9]{2}/[0-9]{2}|[0-9]{2}:[0-9]{2}:[0-9]{2}#-#g'
    for record in --no-record ""; do
        stop  # a hang-up autosaves: the chooser comes first only without an autosave
        rm -f "$game"/data/Games/AutoSaveLast.sav* "$game"/data/Games/seeded.sav*
        sed -i 's/^UserTemplate=.*/UserTemplate=/' "$game/data/cfg/setup.cfg"
        start 100 30 --seed 23 $record
        wait_for "Welcome! Choose your player type"
        type=$(screen | sed -n -E 's/.*│ 2 ([A-Za-z]+) .*/\1/p')
        keys Down Enter
        wait_for "A new game begins"
        keys S
        wait_for "Save as:"
        keys BSpace BSpace BSpace BSpace "seeded" Enter
        wait_for "Saved to "
        (cd "$game" && printf ':player %s\n:new\n:save %s\n' "$type" "$work/batch.sav" |
            ./drova --batch --seed 23 $record >/dev/null) || fail "the batch run failed"
        diff <(sed -E "$dated" "$game/data/Games/seeded.sav") <(sed -E "$dated" "$work/batch.sav") >&2 ||
            fail "--seed 23 ${record:-recorded}: the client's world is not the batch mode's"
    done
}

every_key_set_steps() {
    set_setting UserTemplate Delver
    start 100 30 --seed 5
    wait_for "A new game begins"
    local x y now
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

    # Levels: > goes down (Z + 1), < up; a climb in a turn begun plays that turn out first and
    # then takes the next whole; there is no way up from level 0.
    keys '>'
    wait_for "Level 1 at $x,$y"
    now=$(turn)
    keys '<'
    wait_for "Level 0 at $x,$y"
    wait_for_turn $((now + 2))
    keys '<'
    wait_for "This is the top level: there is no way up."
    # Keypad 5 waits.
    now=$(turn)
    keys KP5
    wait_for_turn $((now + 1))
    keys 5
    wait_for_turn $((now + 2))
}

# Steps the grid would clamp and the step down from the floor are refused before they cost, at
# 80 x 24 and at 120 x 40: the west edge straight and diagonally, then the floor of the Hollow.
steps_the_world_refuses() {
    set_setting UserTemplate Delver
    local size x y points
    for size in "80 24" "120 40"; do
        stop  # a hang-up autosaves: the game of the first size is put away before it goes
        rm -f "$game/data/Games/AutoSaveLast.sav"* "$game/data/Games/scores"
        # shellcheck disable=SC2086
        start $size --seed 5
        wait_for "A new game begins"
        read -r x y <<<"$(position)"
        while ((x > 0)); do
            x=$((x - 1))
            step_to 4 "$x" "$y"
        done
        points=$(status_line | sed -n -E 's/.*AP ([0-9]+)\/.*/\1/p')
        keys 4
        wait_for "The world ends here."
        keys 7
        wait_for "The world ends here."
        status_line | grep -qF "AP $points/" || fail "a refused step cost a point: $(status_line)"
        local z
        for z in 1 2 3 4 5 6 7 8 9; do
            keys '>'
            wait_for "Level $z at"
        done
        keys '>'
        wait_for "This is the floor of the Hollow: there is no way further down."
        keys '<'
        wait_for "Level 8 at"
    done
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
    save_name_field
}

# The save name takes only what a name may hold, and no more than fits.
save_name_field() {
    keys S
    wait_for "Save as:"
    keys BSpace BSpace BSpace BSpace "my save/" "$(printf 'x%.0s' {1..50})"
    local name
    name="mysave$(printf 'x%.0s' {1..34})"
    wait_for "Save as: ${name}_"
    keys Enter
    wait_for "Saved to "
    [ -s "$game/data/Games/$name.sav" ] || fail "no save $name.sav: $(ls "$game/data/Games")"
    # The next save starts empty again: a name typed is never glued to the last one.
    keys S
    wait_for "Save as: _"
    keys Escape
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
    [ "$(head -n 1 "$game/data/Games/AutoSaveLast.sav.turn")" = "turn 1" ] || fail "wrong turn noted"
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
            # The log tells the blow in words, with its turn.
            wait_for_any " You hit Hunter (" " You miss Hunter (" >/dev/null ||
                fail "the fight is not in the log"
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
    # The blows that killed, with the attacker and the life the turn took, and entries by turn.
    grep -qE "^  T[0-9]+ (.+ and )?Hunter \([0-9]+\) (.+ )?kills? you: [0-9]+ damage" "$report" ||
        fail "no killing blow with attacker and damage: $(cat "$report")"
    ! grep -qE "^  [0-9]{2}:[0-9]{2}:[0-9]{2} " "$report" || fail "clock times in the report"
    wait_for "This report is kept in $report"
    keys N
    wait_for "A new game begins."
    wait_for "Turn 0"
}

# Waits turn after turn on the current level until the text shows or the game ends.
wait_turns_until() {  # wait_turns_until TEXT TURNS
    local text=$1 turns=$2 waited now
    for ((waited = 0; waited < turns; waited++)); do
        if screen | grep -qF -- "$text"; then
            return 0
        fi
        now=$(turn)
        keys w
        wait_for_any "Turn $((now + 1))" "$text" >/dev/null
    done
    screen | grep -qF -- "$text" || fail "not seen after $turns turns: $text"
}

# A player that heals enough to stand up after any blow dies all the same, at once: the death
# screen names the killer, the autosave of the game becomes its record, the score is listed.
death_is_final_and_scored() {
    [ -n "$fragile" ] || fail "the fragile content folder is needed"
    cp "$fragile"/player.cfg "$fragile"/bots.cfg "$game/data/cfg/"
    set_setting UserTemplate Phoenix
    start 80 24 --seed 3
    wait_for "A new game begins"
    keys q
    wait_for "(y/n)"
    keys y
    wait_for "[drova ended: 0]"
    [ -s "$game/data/Games/AutoSaveLast.sav" ] || fail "no autosave to go on with"
    start 80 24
    wait_for "Continue the autosaved game (turn 0)"
    keys Enter
    wait_for "Welcome back"
    keys '>'
    wait_for "Level 1 at"
    wait_turns_until "You have died." 80
    wait_for "Game over"
    wait_for "dismantled by Hunter"
    wait_for "Kinds of place 0 of 5, the floor (level"
    wait_for "Deepest level 1. Score 20."
    wait_for "High scores: your game is number 1"
    wait_for "  Hunter ("
    [ ! -e "$game/data/Games/AutoSaveLast.sav" ] || fail "the dead game's autosave is still there"
    ls "$game"/data/Games/Death-*.record >/dev/null 2>&1 || fail "no record: $(ls "$game/data/Games")"
    [ "$(grep -vc '^#' "$game/data/Games/scores")" -eq 1 ] || fail "$(cat "$game/data/Games/scores")"
    # The report's path fits the 80 columns whole, its front shortened when it must be.
    screen | grep -E "This report is kept in .*Death-[0-9-]+\.txt *$" >/dev/null ||
        fail "the report path is cut: $(screen | grep 'report is kept')"
    # The recording ended with the game: it verifies while the game-over screen is still open.
    local recording
    recording=$(ls -t "$game"/data/Games/*.drovarec | head -1)
    "$game/drova" --replay "$recording" --verify >"$work/verdict" 2>&1 ||
        fail "the recording of the ended game does not verify: $(cat "$work/verdict")"
    screen | grep -qF "Game over (seed 3)" || fail "the end does not name the seed: $(screen)"
    keys q
    wait_for "[drova ended: 0]"

    # The next start offers no dead game to go on with, and shows the high scores.
    start 80 24
    wait_for "High scores"
    screen | grep -qF "Continue" && fail "the dead game is offered again"
    keys 3
    wait_for "Score Player type"
    wait_for "  Hunter ("
}

# Quitting while the autosave cannot be written asks what to do instead of losing the game.
unwritable_autosave_is_said() {
    set_setting UserTemplate Delver
    start 100 30
    wait_for "A new game begins"
    keys w
    wait_for_turn 1
    rm -rf "$game/data/Games"
    printf 'not a folder' >"$game/data/Games"
    keys q
    wait_for "(y/n)"
    keys y
    wait_for "The game is not saved"
    wait_for "The autosave failed: the game could not be saved to"
    keys Enter
    wait_for "The game is not saved"
    keys 4
    wait_for "The game goes on unsaved: the game could not be saved to"
    keys q
    wait_for "(y/n)"
    keys y
    wait_for "The game is not saved"
    keys 3
    wait_for "[drova ended: 0]"
    wait_for "drova: The game was not saved: the game could not be saved to"
}

# At 80 x 24 with the longest names of the bundled content: the creature rows keep their
# columns, no log row or help line is cut inside a word.
narrow_screen_longest_names() {
    local bots=$game/data/cfg/bots.cfg
    sed -i -E 's/^( +\((Puffcap|Mossback|Leechkin|Cinderling|Stonejaw|Rootwyrm|Duskwarden) +)[0-9]+\)/\10)/' "$bots"
    sed -i -E 's/^( +\((Common|Big|Old|Pale|Scarred|Ancient) +)[0-9]+\)/\10)/' "$bots"
    set_setting UserTemplate Lamplighter
    start 80 24 --seed 5
    wait_for "A new game begins"
    # Level 0 is safe, and the lantern sees the creatures of the levels below.
    local panel waited now
    for ((waited = 0; waited < 40; waited++)); do
        panel=$(screen | sed -n '3,14p' | sed -E 's/^│[^│]*│ //' | grep -E '^[0-9]+ +(•[0-9]* +)?(Burrowhound|Glimmerwing)' || true)
        if (($(grep -c . <<<"$panel") >= 2)); then
            break
        fi
        now=$(turn)
        keys w
        wait_for_turn $((now + 1))
    done
    [ "$(wc -l <<<"$panel")" -ge 2 ] || fail "too few creature rows: $(screen)"
    # The level column starts at the same place in every row.
    local starts
    # (The goal's mark is one character but three bytes.)
    starts=$(sed 's/•/*/g' <<<"$panel" | awk '{ print match($0, / L[0-9]+ /) }' | sort -u)
    [ "$(wc -l <<<"$starts")" -eq 1 ] || fail "the rows are not aligned:
$panel"
    # Every creature is frenzied: the name stands whole, its state beside it where there is room.
    grep -qE '(Burrowhound|Glimmerwing)( \(frenzied\))? ' <<<"$panel" || fail "a long name was cut: $panel"
    # Every row that fills the width ends in the mark of a shortened text.
    local row
    while IFS= read -r row; do
        if ((${#row} >= 79)) && [[ $row != *"…"* ]]; then
            fail "a row is cut without the mark: $row"
        fi
    done < <(screen | sed -n '16,23p')

    keys H
    wait_for "Everything you saw, newest first"
    screen | grep -qE '^ T[0-9]+ ' || fail "no turn numbers in the history: $(screen)"
    # The log tells entries in words, the creatures' idling hidden until I shows it.
    ! screen | grep -qE 'Just got lazy|got lazy|MOVE TO|MOVEMENT' ||
        fail "the log shows raw or idle entries: $(screen)"
    keys Escape
    wait_for "I: show idling"
    keys I
    wait_for "I: hide idling"
    keys I
    wait_for "I: show idling"
    keys '?'
    wait_for "Drova: the keys"
    local page
    page=$(screen | sed -e 's/^ *//' | tr '\n' ' ' | tr -s ' ')
    grep -qF "kill creatures that fight back (the blind grazers do not count), worth 850 between them, each counted once" <<<"$page" ||
        fail "the help is cut: $(screen)"
    keys End
    wait_for "(not a staircase)"
    screen | grep -qF "'      a special place on a level above you" || fail "no legend: $(screen)"
    keys Escape
    keys R
    wait_for_any "Rested " "You are whole: there is nothing to rest for." "Not with " >/dev/null
}

# Broken content is named before the game starts.
broken_content_warns() {
    set_setting UserTemplate Delver
    printf '(((garbage' >"$game/data/cfg/bots.cfg"
    start 100 30
    wait_for "Warnings about the game content"
    wait_for "bots.cfg does not parse"
    keys Enter
    wait_for "A new game begins"
}

# The first chooser shows what each type is, and leaving it says that no game began.
leaving_the_first_chooser() {
    sed -i 's/^UserTemplate=.*/UserTemplate=/' "$game/data/cfg/setup.cfg"
    start 80 24
    wait_for "Welcome! Choose your player type"
    wait_for "1 Delver       LP 30  Att 1D4+1D6  Dmg 1D4+1D6  Dodge 1D4+1D6  Heal 1D3"
    wait_for "Sight 3. A miner of the upper galleries"
    keys Down
    wait_for "Keeper of the hanging lamps"
    keys Escape
    wait_for "[drova ended: 0]"
    wait_for "drova: No player type was chosen, so no game began."
}

# A save of a new game of seed 5 for the Delver (at 7,30 on level 0), made by the batch mode and
# changed on its way into data/Games/NAME.sav: the player put at X,Y,Z, its life points lowered
# by LOST, every creature's ID raised by RAISE (the player keeps its 1), and the first NEAR
# creatures put around the player, APART cells from it (1: its neighbours), on its level and the
# one below. The saves and autosaves of earlier cases go first, so the chooser lists this one
# alone.
crafted_save() {  # crafted_save NAME [x=X y=Y z=Z] [lost=LOST] [raise=RAISE] [near=NEAR apart=N]
    local name=$1
    shift
    set_setting UserTemplate Delver
    if [ ! -s "$work/base.sav" ]; then
        (cd "$game" && printf ':save %s\n' "$work/base.sav" |
            ./drova --batch --seed 5 --no-record >/dev/null) || fail "no base save"
    fi
    rm -f "$game"/data/Games/*.sav*
    awk -v x=7 -v y=30 -v z=0 -v lost=0 -v raise=0 -v near=0 -v apart=1 "${@/#/-v}" '
        /^\(Player/ { player = 1 }
        /^\(Bots/ { player = 0; bots = 1 }
        player && /\(Position / { sub(/\(Position [0-9]+ [0-9]+ [0-9]+\)/, "(Position " x " " y " " z ")") }
        player && /\(Profile \(CurLP / && !lowered {
            match($0, /CurLP [0-9]+/)
            sub(/CurLP [0-9]+/, "CurLP " (substr($0, RSTART + 6, RLENGTH - 6) - lost))
            lowered = 1
        }
        bots && match($0, /\(ID [0-9]+\)/) {
            id = substr($0, RSTART + 4, RLENGTH - 5) + raise
            sub(/\(ID [0-9]+\)/, "(ID " id ")")
            if (placed < near) {
                sub(/\(Position [0-9]+ [0-9]+ [0-9]+\)/, "(Position " x + (placed % 3 - 1) * apart \
                    " " y + (int(placed / 3) % 3 - 1) * apart " " z + placed % 2 ")")
                placed++
            }
        }
        { print }' "$work/base.sav" >"$game/data/Games/$name.sav"
}

# Starts drova at the size given and loads the only save there is.
start_with_save() {  # start_with_save COLUMNS ROWS NAME
    stop  # a hang-up autosaves: the game of the case before is put away before it goes
    rm -f "$game/data/Games/AutoSaveLast.sav"*
    start "$1" "$2" --seed 5
    wait_for "A new game begins"
    keys L
    wait_for "1 $3  (turn 0)"
    keys Enter
    wait_for "(y/n)"
    keys y
    wait_for "Loaded $3"
}

# The frame of the map: its top line and the number of the line that closes it.
map_top() { screen | sed -n 2p | sed -E 's/┐.*/┐/'; }
map_bottom() { screen | grep -n '└' | head -1 | cut -d: -f1; }
action_points() { status_line | sed -n -E 's/.*AP ([0-9]+)\/.*/\1/p'; }

# At every edge of the world the map box keeps its size and its level, and the steps beyond the
# edge, the step down from the floor and the climb from level 0 are refused before they cost.
map_box_at_every_edge() {
    local size row where x y z refused expected_top expected_bottom key
    local cases=(
        # where     x  y  z  keys refused
        "inside     20 20 4  -"
        "north-east 39 39 9  9 8 6 3 >"
        "south-west 0  0  0  1 4 2 7 <"
        "east       39 20 5  6 9 3"
        "west       0  20 5  4 7 1"
    )
    for size in "80 24" "120 40"; do
        expected_top="" expected_bottom=""
        for row in "${cases[@]}"; do
            read -r where x y z refused <<<"$row"
            crafted_save "$where" x="$x" y="$y" z="$z"
            # shellcheck disable=SC2086
            start_with_save $size "$where"
            wait_for_any "Level $z at $x,$y " "L$z $x,$y " >/dev/null
            map_top | grep -qF "─ Level $z ─" || fail "$where ($size): the map has no level: $(map_top)"
            if [ -z "$expected_top" ]; then
                expected_top=$(map_top | sed "s/Level $z/Level #/") expected_bottom=$(map_bottom)
            fi
            [ "$(map_top | sed "s/Level $z/Level #/")" = "$expected_top" ] ||
                fail "$where ($size): the map box is $(map_top), inside it is $expected_top"
            [ "$(map_bottom)" = "$expected_bottom" ] ||
                fail "$where ($size): the map box ends on line $(map_bottom), not $expected_bottom"
            local points
            points=$(action_points)
            for key in $refused; do
                [ "$key" = - ] && continue
                keys "$key"
                case $key in
                    '>') wait_for "This is the floor of the Hollow: there is no way further down." ;;
                    '<') wait_for "This is the top level: there is no way up." ;;
                    *) wait_for "The world ends here." ;;
                esac
                keys C-l  # the next refusal must show again
                wait_for "?:help"
            done
            [ "$(action_points)" = "$points" ] || fail "$where ($size): a refused step cost: $(status_line)"
            [ "$(position)" = "$x $y" ] || fail "$where ($size): the player moved: $(status_line)"
        done
    done
}

# The rows of the creature list: "ID Name L<level> ..." after the map's frame or the margin.
creature_rows() {
    screen | sed -n "3,$(($(screen | grep -n -m1 -E 'Here with you|Nobody else' | cut -d: -f1) - 1))p" |
        sed -E 's/^[│└][^│┘]*[│┘] //; s/^ +//' | grep -E '^-?[0-9]+ +(•[0-9]* +)?[^ ]+( \([a-z ]+\))? +L[0-9]+ ' || true
}
# The rows of the log below its title, up to the message line; empty rows as empty lines.
log_rows() {
    local rows
    rows=$(tmux_ display -p -t game '#{window_height}')
    screen | awk -v last=$((rows - 1)) '
        found && NR <= last { print }
        /^Newest events/ { found = 1 }'
}

# Creatures of seven-digit IDs around the player: every row of the list shows its ID whole.
long_ids_stand_whole() {
    local size rows
    crafted_save ids raise=1000000 near=24
    for size in "80 24" "120 40"; do
        # shellcheck disable=SC2086
        start_with_save $size ids
        rows=$(creature_rows)
        (($(grep -c . <<<"$rows") >= 7)) || fail "too few creature rows ($size): $(screen)"
        grep -vqE '^100[0-9]{4} +(•[0-9]* +)?[A-Z][A-Za-z]+( \([a-z ]+\))? +L[0-9] ' <<<"$rows" &&
            fail "an ID is cut ($size):
$rows"
        true
    done
}

# A larger terminal is filled: more creatures in the list, more events in the log, and no
# empty row below the log's title while there are more events than rows.
larger_terminal_is_filled() {
    local size creatures events counts=()
    crafted_save crowd near=24
    for size in "80 24" "120 40"; do
        # shellcheck disable=SC2086
        start_with_save $size crowd
        keys w
        wait_for_turn 1
        keys w
        wait_for_turn 2
        creatures=$(creature_rows | grep -c .)
        screen | grep -qE '\.\.\. and [0-9]+ more \(x: look\)' || fail "the list is not full ($size)"
        events=$(log_rows | grep -c .)
        [ "$(log_rows | grep -c '^ *$')" -eq 0 ] || fail "empty log rows ($size): $(screen)"
        counts+=("$creatures $events")
    done
    local small_creatures small_events large_creatures large_events
    read -r small_creatures small_events <<<"${counts[0]}"
    read -r large_creatures large_events <<<"${counts[1]}"
    ((large_creatures > small_creatures)) ||
        fail "120 x 40 lists $large_creatures creatures, 80 x 24 $small_creatures"
    ((large_events > small_events)) || fail "120 x 40 shows $large_events events, 80 x 24 $small_events"
}

# The high scores keep to 80 columns, one line a game, each with its date or a dash for none;
# a long killer's label is cut with the mark, and a wider screen shows it whole.
score_table_fits() {
    set_setting UserTemplate Delver
    local tab=$'\t' size table rows row killer
    {
        echo "# Drova high scores"
        echo "2014${tab}Lamplighter${tab}returned${tab}9${tab}5${tab}12${tab}435${tab}2026-12-24${tab}"
        echo "20${tab}Herbwife${tab}died${tab}1${tab}0${tab}0${tab}17${tab}2026-12-25${tab}FrenziedDuskwarden (1234567)"
        echo "5${tab}Hewer${tab}died${tab}0${tab}0${tab}0${tab}3${tab}${tab}Stonejaw (12)"
    } >"$game/data/Games/scores"
    for size in "80 24:Duskwarden \(12345…\$" "120 40:Duskwarden \(1234567, frenzied\)\$"; do
        killer=${size#*:}
        size=${size%:*}
        stop
        rm -f "$game/data/Games/AutoSaveLast.sav"*
        # shellcheck disable=SC2086
        start $size
        wait_for "High scores"
        keys 3
        wait_for "Score Player type"
        table=$(screen | sed -n '/Score Player type/,$p' | sed -n '2,$p' | grep -vE '^ *$|Esc to go back')
        rows=$(grep -cE '^ [ >] ?[0-9]+ +[0-9]+ [A-Z][a-z]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+  (20[0-9]{2}-[0-9]{2}-[0-9]{2}|-         )  ' <<<"$table")
        if [ "$rows" -ne 3 ] || [ "$(grep -c . <<<"$table")" -ne 3 ]; then
            fail "the table ($size):
$table"
        fi
        while IFS= read -r row; do
            (($(printf '%s' "$row" | LC_ALL=C.UTF-8 wc -m) <= ${size% *} - 1)) ||
                fail "a row is wider than the page ($size): $row"
        done <<<"$table"
        grep -qE "$killer" <<<"$table" || fail "the killer at $size: $table"
    done
}

# A creature in the cell of a special place: the place stays named above the creatures here.
place_named_with_company() {
    local size
    crafted_save garden x=8 y=29 z=4 near=1 apart=0  # SporeGarden of seed 5
    for size in "80 24" "120 40"; do
        # shellcheck disable=SC2086
        start_with_save $size garden
        wait_for "Here with you: "
        screen | grep -qF "You are at SporeGarden" || fail "the place is not named ($size): $(screen)"
    done
}

# Resting on level 0 goes on until the player is whole, through creatures that fight back and
# come in sight meanwhile (they never fight there): a crowd waits just out of sight.
rest_through_newcomers_on_level_0() {
    local size before after newcomers
    crafted_save hurt lost=20 near=24 apart=4
    for size in "80 24" "120 40"; do
        # shellcheck disable=SC2086
        start_with_save $size hurt
        wait_for "LP 10/30"
        before=$(creature_rows | cut -d' ' -f1)
        keys R
        wait_for "Rested "
        wait_for "LP 10 → 30: you are whole."
        after=$(creature_rows | grep -vE ' Att - ' | cut -d' ' -f1)
        newcomers=$(grep -vxF -f <(echo "${before:-none}") <<<"$after" || true)
        [ -n "$newcomers" ] || fail "no creature that fights back came in sight ($size): $(screen)"
    done
}

"$scenario"
stop
if ls "$sanitizer_log".* >/dev/null 2>&1; then
    cat "$sanitizer_log".* >&2
    fail "the sanitizers found faults"
fi
echo "$scenario: passed"
