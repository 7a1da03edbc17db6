#!/usr/bin/env bash
# The browser build's tests: the scenario transcript of the WebAssembly core under node compared
# with that of libDrovaCore.so; a command script played by the node runner (play.mjs) compared,
# zone document by zone document, with the batch mode of drova on Linux; the front end's rules of
# play (score, end of a game, turn summary, high-score file) under node; and the web front end
# in headless Chromium (when chromium and chromium-driver are installed), whose screenshot is kept.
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
    "$linux_build/tests/win32/drova_scenario" "$linux_build/game/libDrovaCore.so" \
        "$source_dir/data/cfg" "$results/linux.transcript"
    node "$web_build/node/drova_scenario_web.js" >"$results/web.transcript"
    diff -u "$results/linux.transcript" "$results/web.transcript"
}

# Steps on three levels, waits, a save and a load, with the zone document after every line,
# as the second player type of the bundled content.
runner_script() {
    local command
    echo ":player $("$linux_build/game/drova" --info | sed -n 's/^Player types: [^ ]* \([^ ]*\).*/\1/p')"
    echo ":new"
    for command in -5 8 6 WAIT -5 2 2 4 WAIT 9 wait 3 7 7 WAIT 1 1 WAIT; do
        printf '%s\n:zone\n' "$command"
    done
    printf ':save data/Games/run.sav\n'
    for command in WAIT 6 6 WAIT :load\ data/Games/run.sav WAIT 8 WAIT; do
        printf '%s\n:zone\n' "$command"
    done
}

# A copy of the Linux game directory for a batch run, without recording: a recorded drova starts
# every new game and load on the library loaded anew, while the page and the node runner play one
# module through, as any front end of the twelve exports does.
batch_game_directory() {
    cp -r "$linux_build/game" "$1"
    rm -rf "$1/data/Games" "$1/data/tmp"
    sed -i 's/^\[Settings\]$/&\nRecord=0/' "$1/data/cfg/setup.cfg"
}

# The zone documents of an output, dates masked.
zone_documents() {
    sed -n '/^<?xml/,/^<\/ZoneInfo>/p' "$1" | sed 's|<Date>[^<]*</Date>|<Date></Date>|g'
}

# What each script line got for an answer, and the turn count after it.
answers_and_turns() {
    grep -oE '^[0-9]+ .* -> [^|]*\| turn [0-9]+' "$1"
}

runner_matches_linux_batch() {
    local work=$results/batch-game
    runner_script >"$results/runner-script.txt"
    batch_game_directory "$work"
    (cd "$work" && ./drova --batch --seed 42 <"$results/runner-script.txt") >"$results/linux-batch.out"
    node "$source_dir/tests/web/play.mjs" "$web_build/node/DrovaCore.node.js" --seed 42 \
        --checkpoint 5 "$results/runner-script.txt" >"$results/runner.out"
    zone_documents "$results/linux-batch.out" >"$results/linux-batch.zones"
    zone_documents "$results/runner.out" >"$results/runner.zones"
    [ "$(grep -c '^<ZoneInfo>' "$results/runner.zones")" -ge 20 ] || {
        echo "too few zone documents"
        return 1
    }
    diff -u "$results/linux-batch.zones" "$results/runner.zones" &&
        diff -u <(answers_and_turns "$results/linux-batch.out") \
            <(answers_and_turns "$results/runner.out")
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
        "$results/screenshot.png" "$web_build/node/DrovaCore.node.js"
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
check runner_matches_linux_batch runner_matches_linux_batch
check front_end_rules node "$source_dir/tests/web/rules.mjs"
bundle_site=""
check bundle_holds_the_page bundle_holds_the_page
if command -v chromium >/dev/null && command -v chromedriver >/dev/null; then
    check browser_plays browser_plays
    check browser_game_is_linux_game browser_game_is_linux_game
    grep -E '^(a turn|page weight|goal|the page|[0-9]+ turns)' "$results/browser_plays.log" | sed 's/^/       /' || true
else
    echo "skip   browser_plays (no chromium and chromium-driver)"
fi
echo "Transcripts, logs and the screenshot: $results"
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
