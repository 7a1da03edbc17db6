#!/usr/bin/env bash
# drova.exe on its console under wine, in tmux (wine's console drawn in a Unix terminal), played
# with the same keys as the Linux drova in a second tmux: after each group of keys the two
# screens must read back the same. Then Ctrl-C sent to drova.exe (the console's control event)
# ends it with the game in the autosave, and a new start offers to continue it.
# Usage: screen_test.sh LINUX-GAME-DIR WIN32-GAME-DIR
# Needs WINEPREFIX prepared (prepare-wine.sh).
set -euo pipefail
linux_dir=$1
windows_dir=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
timeout_seconds=${DROVA_TEST_TIMEOUT:-30}

work=$(mktemp -d "${TMPDIR:-/tmp}/drova-screen-XXXXXX")
# Each start gets a tmux server of its own (a server being killed may still take a client).
socket_prefix="drova-screen-$$"
declare -A server=([linux]=none [windows]=none)
starts=0
tmux_() {  # tmux_ SIDE COMMAND...: the tmux server of the side's last start (linux or windows)
    local side=$1
    shift
    tmux -L "${server[$side]}" -f /dev/null "$@"
}
finish() {
    local n
    for ((n = 1; n <= starts; n++)); do
        tmux -L "$socket_prefix-$n" -f /dev/null kill-server 2>/dev/null || true
    done
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# A copy of each built game directory with the bundled settings and no saves.
for side in linux windows; do
    from=$linux_dir
    [ "$side" = windows ] && from=$windows_dir
    cp -r "$from" "$work/$side"
    cp "$source_dir/data/cfg/setup.cfg" "$work/$side/data/cfg/setup.cfg"
    rm -rf "$work/$side/data/Games" "$work/$side/data/tmp"
done

start() {  # start SIDE [OPTIONS...]
    local side=$1 program=./drova
    shift
    [ "$side" = windows ] && program="wine ./drova.exe"
    [ "${server[$side]}" = none ] || tmux_ "$side" kill-server 2>/dev/null || true
    starts=$((starts + 1))
    server[$side]=$socket_prefix-$starts
    tmux_ "$side" new-session -d -s game -x 100 -y 30 \
        "cd '$work/$side' && $program $*; echo \"[drova ended: \$?]\"; sleep 600"
}
# Wine's console does not read the "\033[1~" and "\033[4~" that tmux sends for Home and End:
# it is sent their xterm forms.
windows_key() {
    case $1 in
        Home) tmux_ windows send-keys -t game -l $'\033[H' ;;
        End) tmux_ windows send-keys -t game -l $'\033[F' ;;
        *) tmux_ windows send-keys -t game "$1" ;;
    esac
}
keys() {
    local key
    tmux_ linux send-keys -t game "$@"
    for key in "$@"; do
        windows_key "$key"
    done
}
# The screen as text, with the game folder (which the Windows side names Z:\tmp\...) as <game>,
# and the event lines of one turn in a fixed order: the log shows the events of a turn in the
# order of their times, and the two games run some seconds apart.
screen() {
    tmux_ "$1" capture-pane -p -t game | sed -e 's|\\|/|g' -e "s|Z:$work/$1|<game>|g" \
        -e "s|$work/$1|<game>|g" | events_of_a_turn_sorted
}
events_of_a_turn_sorted() {
    LC_ALL=C awk '{ turn = match($0, /^ T[0-9]+ /) ? substr($0, 1, RLENGTH) : "" }
        turn != last { fflush(); close("sort") }
        turn != "" { print | "sort" }
        turn == "" { print }
        { last = turn }'
}

wait_for() {  # wait_for SIDE TEXT: until the screen shows the text
    local side=$1 text=$2 deadline=$((SECONDS + timeout_seconds))
    while ((SECONDS < deadline)); do
        grep -qF -- "$text" <<<"$(screen "$side")" && return 0
        sleep 0.1
    done
    echo "--- the $side screen:" >&2
    screen "$side" >&2
    fail "timed out waiting on $side for: $text"
}

# Waits until the Linux screen has settled, then until the Windows one shows the same.
same_screens() {  # same_screens WHAT
    local deadline=$((SECONDS + timeout_seconds)) linux previous=""
    linux=$(screen linux)
    while [ "$linux" != "$previous" ] && ((SECONDS < deadline)); do
        previous=$linux
        sleep 0.3
        linux=$(screen linux)
    done
    while ((SECONDS < deadline)); do
        [ "$(screen windows)" = "$linux" ] && return 0
        sleep 0.2
    done
    diff -u <(echo "$linux") <(screen windows) >&2 || true
    fail "the screens differ after $1 (- linux, + windows)"
}

start linux --seed 4242
start windows --seed 4242
for side in linux windows; do
    wait_for "$side" "Choose your player type"
done
same_screens "the start"
keys Down Down Enter
wait_for linux "A new game begins"
same_screens "choosing a player type"
# Steps by digits, arrows, the keys of the cursor block and vi keys, a wait, a level down.
keys 6 6 Right Up Left Down Home
same_screens "digits and arrows"
keys End PageUp PageDown l k w
same_screens "Home, End, PgUp, PgDn and letters"
keys '>' 2 2 9
same_screens "a level down"
# A view and Esc, the help page and Enter, a save named with a Backspace in it.
keys x
same_screens "look mode"
keys Escape '?'
same_screens "the help page"
keys Enter S
same_screens "the save prompt"
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace \
    BSpace BSpace BSpace BSpace BSpace BSpace BSpace a b BSpace c Enter
wait_for linux "Saved to"
same_screens "saving as ac"
for side in linux windows; do
    [ -s "$work/$side/data/Games/ac.sav" ] || fail "no save ac on $side"
done
# The quit question, and n to go on.
keys q
same_screens "the quit question"
keys n 3
same_screens "going on"

# Ctrl-C sent to drova.exe, as wine hands its console a SIGINT, is a request to end: the game
# goes into the autosave first.
turn=$(screen windows | sed -n -E '1s/.*Turn ([0-9]+).*/\1/p')
[ -n "$turn" ] || fail "no turn on the status line"
pkill -INT -f "^\./drova\.exe" -s "$(tmux_ windows display-message -p -t game '#{pane_pid}' |
    xargs ps -o sid= -p | tr -d ' ')" || fail "drova.exe was not running"
wait_for windows "[drova ended: 0]"
[ "$(head -n 1 "$work/windows/data/Games/AutoSaveLast.sav.turn")" = "turn $turn" ] ||
    fail "the autosave is not of turn $turn"
start windows
wait_for windows "Continue the autosaved game (turn $turn)"
keys Enter
wait_for windows "Turn $turn"
echo "drova.exe played the same screens as drova, ended on Ctrl-C with its autosave, continued"
