#!/usr/bin/env bash
# The build's copy of the bundled content: a rebuild refreshes the content files and keeps the
# player's settings file. Usage: game_data_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/drova-game-data-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
copy() { cmake -DSOURCE="$work/cfg" -DDESTINATION="$work/game/data/cfg" \
    -P "$source_dir/cmake/copy_game_data.cmake"; }

cp -r "$source_dir/data/cfg" "$work/cfg"
copy
cmp -s "$work/cfg/setup.cfg" "$work/game/data/cfg/setup.cfg" || fail "the first build lays no settings"
# The player chooses a type and a seed; the content changes; the game is built again.
printf 'UserTemplate=Hewer\nSeed=42\n' >"$work/game/data/cfg/setup.cfg"
echo "; changed" >>"$work/cfg/bots.cfg"
copy
grep -qx 'Seed=42' "$work/game/data/cfg/setup.cfg" || fail "the rebuild reset the settings"
cmp -s "$work/cfg/bots.cfg" "$work/game/data/cfg/bots.cfg" || fail "the content was not refreshed"
# Without a settings file the bundled one comes back.
rm "$work/game/data/cfg/setup.cfg"
copy
cmp -s "$work/cfg/setup.cfg" "$work/game/data/cfg/setup.cfg" || fail "no settings laid again"
echo "game data: passed"
