#!/usr/bin/env bash
# The Windows DLL under wine: its export and import tables, the platform runner, the test
# client, and the scenario transcript of the DLL compared with that of libDrovaCore.so; drova.exe
# playing a batch game and its console screen, each compared with the Linux drova's.
# Usage: run.sh LINUX-BUILD-DIR WIN32-BUILD-DIR
# The wine prefix (WINEPREFIX, default build/wineprefix) must be prepared already
# (prepare-wine.sh).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
linux_build=$(cd "$1" && pwd)
win32_build=$(cd "$2" && pwd)
export WINEPREFIX=${WINEPREFIX:-$source_dir/build/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

dll=$win32_build/game/DrovaCore.dll
objdump=i686-w64-mingw32-objdump
results=$win32_build/wine-results
rm -rf "$results"
mkdir -p "$results"

source "$source_dir/tests/support/checks.sh"

# A path as wine names it: the Linux root is drive Z:.
windows_path() {
    local path=${1//\//\\}
    echo "Z:$path"
}

# The export table lists exactly the twelve, undecorated (cdecl: no @N suffix).
exports_are_the_twelve() {
    local expected actual
    expected=$(printf '%s\n' Setup NewGame ResetGame LoadGame SaveGame ProcessTurn GenZoneInfo \
        GetSetting SetSetting GetSaveGamePath GetDataPath GetPlayerTemplate | LC_ALL=C sort)
    actual=$("$objdump" -p "$dll" |
        sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | LC_ALL=C sort)
    echo "exports: $(echo $actual)"
    [ "$actual" = "$expected" ]
}

# A 32-bit program that needs no DLL beyond those of every Windows system.
needs_system_dlls_only() {
    local file=$1 imports
    "$objdump" -f "$file" | grep -q 'file format pei-i386' || {
        echo "$file is not a 32-bit Windows file"
        return 1
    }
    imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | LC_ALL=C sort -u)
    echo "imports of $(basename "$file"): $(echo $imports)"
    ! echo "$imports" | grep -qviE '^(KERNEL32|msvcrt)\.dll$'
}

client_passes() {
    wine "$win32_build/tests/win32/drova_client.exe" "$(windows_path "$dll")" \
        "$(windows_path "$source_dir/data/cfg")" "$(windows_path "$results/windows.transcript")"
}

linux_scenario() {
    "$linux_build/tests/scenario/drova_scenario" "$linux_build/game/libDrovaCore.so" \
        "$source_dir/data/cfg" "$results/linux.transcript"
}

# The seed catalogue and the recorded games, held to the same golden files as the Linux build.
records_tool=$win32_build/game/drova-records.exe
catalogue_matches() {
    bash "$source_dir/tests/catalogue/compare.sh" "$source_dir/tests/catalogue/seeds.txt" 1 25 \
        wine "$records_tool" "$(windows_path "$dll")" "$(windows_path "$source_dir/data/cfg")"
}

# One process per recording, all at once.
replays_match() {
    local file pids=() status=0 pid
    for file in "$source_dir"/tests/replays/*.drovarec; do
        wine "$records_tool" "$(windows_path "$dll")" "$(windows_path "$source_dir/data/cfg")" \
            verify "$(windows_path "$file")" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    return $status
}

# The same seeded batch game on drova.exe and on drova, each in a copy of its game directory: the
# same summary lines, zone documents and autosave, with the dates of the events masked (the lines
# of drova.exe end in CR LF, as Windows text does); the recording drova.exe made replays on drova.
without_dates() { sed -E 's|[0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}|<date>|g'; }
batch_games_match() {
    local side program file
    for side in linux windows; do
        rm -rf "$results/batch-$side"
        if [ "$side" = linux ]; then
            cp -r "$linux_build/game" "$results/batch-$side"
            program=./drova
        else
            cp -r "$win32_build/game" "$results/batch-$side"
            program="wine ./drova.exe"
        fi
        cp "$source_dir/data/cfg/setup.cfg" "$results/batch-$side/data/cfg/setup.cfg"
        rm -rf "$results/batch-$side/data/Games"
        (cd "$results/batch-$side" && $program --batch --seed 4242) \
            <"$source_dir/tests/win32/batch_game.txt" | tr -d '\r' | without_dates \
            >"$results/batch-$side.out"
    done
    grep -q '^<ZoneInfo>' "$results/batch-linux.out"
    diff -u "$results/batch-linux.out" "$results/batch-windows.out"
    for file in AutoSaveLast.sav AutoSaveLast.sav.turn AutoSaveLast.sav.progress; do
        diff -u <(without_dates <"$results/batch-linux/data/Games/$file") \
            <(without_dates <"$results/batch-windows/data/Games/$file")
    done
    "$linux_build/game/drova" --replay "$results"/batch-windows/data/Games/Game-*.drovarec --verify
}

transcripts_match() {
    diff -u "$results/linux.transcript" "$results/windows.transcript"
}

check dll_exports_the_twelve exports_are_the_twelve
check dll_needs_system_dlls_only needs_system_dlls_only "$dll"
check client_needs_system_dlls_only needs_system_dlls_only \
    "$win32_build/tests/win32/drova_client.exe"
check platform_runner wine "$win32_build/tests/win32/drova_platform_runner.exe"
check client client_passes
check linux_scenario linux_scenario
check transcripts_match transcripts_match
check drova_exe_needs_system_dlls_only needs_system_dlls_only "$win32_build/game/drova.exe"
check batch_games_match batch_games_match
check screens_match bash "$source_dir/tests/win32/screen_test.sh" "$linux_build/game" \
    "$win32_build/game"
check catalogue_matches catalogue_matches
check replays_match replays_match

wineserver -k 2>/dev/null || true
echo "Transcripts and logs: $results"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
