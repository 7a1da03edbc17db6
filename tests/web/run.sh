#!/usr/bin/env bash
# The browser build's tests: the scenario transcript of the WebAssembly core under node compared
# with that of libDrovaCore.so; one list of the page's actions played by the page's model under
# node (page_play.mjs) and by the batch mode of drova on Linux, whose notes, high scores, saves
# and recordings must be the same; and the web front end in headless Chromium (when chromium and
# chromium-driver are installed), whose screenshot is kept.
# Usage: run.sh LINUX-BUILD-DIR WEB-BUILD-DIR
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
linux_build=$(cd "$1" && pwd)
web_build=$(cd "$2" && pwd)
results=$web_build/web-results
rm -rf "$results"
mkdir -p "$results"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# A failure shows the end of its log, where node and Python say what went wrong.
check_excerpt="tail -n 40"
source "$source_dir/tests/support/checks.sh"

# The module offers JavaScript the twelve, and of the C library only what strings need.
module_exports_the_twelve() {
    local expected actual
    expected=$(printf '_%s\n' Setup NewGame ResetGame LoadGame SaveGame ProcessTurn GenZoneInfo \
        GetSetting SetSetting GetSaveGamePath GetDataPath GetPlayerTemplate malloc free | LC_ALL=C sort)
    actual=$(node -e '
        require(process.argv[1])().then((m) => console.log(Object.keys(m)
            .filter((k) => /^_[A-Za-z]/.test(k)).join("\n")));' \
        "$web_build/node/DrovaCore.node.js" | LC_ALL=C sort)
    echo "exports: $(echo $actual)"
    [ "$actual" = "$expected" ]
}

scenario_transcripts_match() {
    "$linux_build/tests/scenario/drova_scenario" "$linux_build/game/libDrovaCore.so" \
        "$source_dir/data/cfg" "$results/linux.transcript"
    node "$web_build/node/drova_scenario_web.js" >"$results/web.transcript"
    diff -u "$results/linux.transcript" "$results/web.transcript"
}

# A copy of the Linux game directory for a batch run, with nothing played in it yet.
batch_game_directory() {
    cp -r "$linux_build/game" "$1"
    rm -rf "$1/data/Games" "$1/data/tmp"
}

# The zone documents of an output, dates masked.
zone_documents() {
    sed -n '/^<?xml/,/^<\/ZoneInfo>/p' "$1" | sed 's|<Date>[^<]*</Date>|<Date></Date>|g'
}

# The page's actions for page_play.mjs: 52 turns on level 0 (past the first checkpoint), then
# steps on several levels, fights, waits, a rest, a save, the page left and a load, long enough
# for deaths and new games after them.
page_actions() {
    local walk=(8 WAIT 6 WAIT -5 WAIT 2 FIGHT FIGHT 4 WAIT 9 FIGHT 3 WAIT -5 FIGHT FIGHT 1 7 WAIT)
    local i
    echo ":player $("$linux_build/game/drova" --info | sed -n 's/^Player types: [^ ]* \([^ ]*\).*/\1/p')"
    echo ":new"
    for ((i = 0; i < 52; ++i)); do
        echo WAIT
    done
    for ((i = 0; i < 240; ++i)); do
        echo "${walk[i % ${#walk[@]}]}"
        case $i in
            40) echo ":save first" ;;
            60) echo ":leave" ;;
            70) echo ":load first" ;;
            80) echo "REST" ;;
        esac
    done
}

# Recordings in the order they were made: by the second in their name, then by the number a
# second recording of that second has after it.
in_made_order() {
    local file
    for file in "$@"; do
        if [[ $file =~ -[0-9]{6}\.drovarec$ ]]; then
            echo "${file%.drovarec}-1 $file"
        else
            echo "${file%.drovarec} $file"
        fi
    done | sort -V | cut -d' ' -f2
}

# The files of two data/Games folders compared: the same notes and high scores byte for byte
# (the tables of turn dates, which hold the clock's seconds, only there on both sides),
# the same saves but for their dates, the same recordings in the order they were made, each byte
# for byte but for the end line of the game still running, which only drova writes (the page
# never closes its recording: a reload goes on with it).
same_games_folders() {
    local page=$1 batch=$2 name pages batches i last
    for name in scores $(cd "$batch" && ls | grep -E '\.(turn|progress)$' | grep -v '^Death-'); do
        cmp "$batch/$name" "$page/$name" || return 1
    done
    # The tables of turn dates hold the clock's seconds: each is there on both sides.
    for name in $(cd "$batch" && ls | grep -E '\.dates$' | grep -v '^Death-'); do
        [ -s "$page/$name" ] || { echo "the page has no $name"; return 1; }
    done
    for name in $(cd "$batch" && ls | grep -E '\.sav$'); do
        diff <(sed 's|<Date>[^<]*</Date>||g' "$batch/$name") \
            <(sed 's|<Date>[^<]*</Date>||g' "$page/$name") >/dev/null || {
            echo "the saves $name differ"
            return 1
        }
    done
    # Reports are named by the second the game ended in, so the notes of the retired autosaves
    # compare as a whole.
    for name in record.turn record.progress; do
        diff <(cat "$batch"/Death-*."$name" | sort) <(cat "$page"/Death-*."$name" | sort) || return 1
    done
    mapfile -t batches < <(in_made_order "$batch"/Game-*.drovarec)
    mapfile -t pages < <(in_made_order "$page"/Game-*.drovarec)
    [ "${#pages[@]}" -ge 2 ] && [ "${#pages[@]}" -eq "${#batches[@]}" ] || {
        echo "recordings: ${#pages[@]} of the page, ${#batches[@]} of drova"
        return 1
    }
    last=$((${#pages[@]} - 1))
    for ((i = 0; i < last; ++i)); do
        cmp "${batches[i]}" "${pages[i]}" || return 1
    done
    diff <(sed '$d' "${batches[last]}") "${pages[last]}" || return 1
    tail -n 1 "${batches[last]}" | grep -qE '^:end [0-9]+ [0-9a-f]{16}$' &&
        grep -q '^:check 50 ' "${pages[@]}" &&
        [ -s "$page/scores" ] && grep -q 'died' "$page/scores"
}

# One list of the page's actions played by the page's model under node and, as the batch
# script the model says it played, by drova --batch on Linux: the same notes, high scores, saves
# and recordings.
page_model_is_batch_game() {
    local work=$results/page-model
    rm -rf "$work"
    mkdir -p "$work"
    page_actions >"$work/actions.txt"
    node "$source_dir/tests/web/page_play.mjs" "$web_build" "$work/actions.txt" "$work/page" \
        --seed 42
    batch_game_directory "$work/batch"
    (cd "$work/batch" && ./drova --batch --seed 42 <"$work/page/played.txt") >"$work/batch.out"
    same_games_folders "$work/page/Games" "$work/batch/data/Games"
}

# The page as a release (scripts/web --bundle): its zip holds the whole page and its service
# worker, and the page the browser test plays is the one unpacked from it.
bundle_holds_the_page() {
    local zip
    zip=$(echo "$web_build"/bundle/drova_*_web.zip)
    [ -f "$zip" ] || { echo "no bundle zip in $web_build/bundle"; return 1; }
    unzip -q "$zip" -d "$results/unzipped"
    bundle_site=$(echo "$results"/unzipped/drova_*_web)
    grep -q 'register("sw.js")' "$bundle_site/offline.js" &&
        diff -r "$web_build/site" "$bundle_site"
}

browser_plays() {
    /usr/bin/python3 "$source_dir/tests/web/browser_test.py" "$bundle_site" \
        "$results/screenshot.png"
}

# The commands the page played in Chromium (browser_test.py keeps them as a batch script with
# its seed) replayed by drova --batch on Linux: the zone document at the end is the page's.
browser_game_is_linux_game() {
    local work=$results/replay-game seed
    seed=$(sed -n 's/^# seed \([0-9]*\)$/\1/p' "$results/replay-script.txt")
    batch_game_directory "$work"
    (cd "$work" && ./drova --batch --seed "$seed" <"$results/replay-script.txt") \
        >"$results/replay-linux.out"
    diff -u <(zone_documents "$results/replay-linux.out") \
        <(sed 's|<Date>[^<]*</Date>|<Date></Date>|g' "$results/replay-page-zone.xml")
}

check module_exports_the_twelve module_exports_the_twelve
check scenario_transcripts_match scenario_transcripts_match
check web_lint bash "$source_dir/tests/web/lint.sh" "$source_dir"
check page_model_is_batch_game page_model_is_batch_game
bundle_site=""
check bundle_holds_the_page bundle_holds_the_page
if command -v chromium >/dev/null && command -v chromedriver >/dev/null; then
    check browser_plays browser_plays
    check browser_game_is_linux_game browser_game_is_linux_game
    grep -E '^(a turn|a reload|page weight|the page|the playback|the layout|the autosave|[0-9]+ turns)' "$results/browser_plays.log" | sed 's/^/       /' || true
else
    echo "skip   browser_plays (no chromium and chromium-driver)"
fi
echo "Transcripts, logs and the screenshot: $results"
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
