#!/usr/bin/env bash
# The packages as a player and a front-end author get them: the Debian package made from the
# release build is unpacked into a scratch root (dpkg -x, never into this machine's system); its
# drova plays a seeded game for two players, each in a game folder of their own, and continues
# it at a second start, in batch mode and on a terminal (tmux); examples/minimal.c is built against the unpacked package with
# pkg-config and with find_package and plays. With a win32 build, the Windows zip is made and
# minimal.c plays against its DLL under wine, to the same line as on Linux.
# Usage: run.sh RELEASE-BUILD-DIR [WIN32-BUILD-DIR]
# The wine prefix (WINEPREFIX, default build/wineprefix) must be prepared already.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
release_build=$(cd "$1" && pwd)
win32_build=${2:+$(cd "$2" && pwd)}
results=$release_build/package-results
rm -rf "$results"
mkdir -p "$results"
work=$(mktemp -d)
end_tmux_servers() {
    local socket
    for socket in "$work"/tmux-*.socket; do
        [ -e "$socket" ] && tmux -S "$socket" kill-server 2>/dev/null || true
    done
}
trap 'end_tmux_servers; rm -rf "$work"' EXIT
root=$work/root
version=$(sed -n 's/^project(DrovaCore VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
major=${version%%.*}

source "$source_dir/tests/support/checks.sh"

# A seeded game of the first player type: a new game, turns, a save; the continuation loads it.
first_script() {
    printf ':player Delver\n:new\n-5\n8\nWAIT\n6\nWAIT\nWAIT\n:save\n'
}
continue_script() {
    printf ':load\nWAIT\n2\nWAIT\n'
}
# drova of the scratch root as the player whose home folder is $1.
installed_drova() {
    local home=$1
    shift
    (cd "$work" && env -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/drova" "$@")
}

deb_is_named_and_described() {
    deb=$(bash "$source_dir/tests/package/make.sh" "$release_build" "$work/packages" | grep '\.deb$')
    echo "package: $deb"
    [ "$(basename "$deb")" = "drova_${version}_amd64.deb" ] || return 1
    dpkg-deb -f "$deb" Package Version Architecture Depends | tee "$results/control.txt"
    grep -qx "Version: $version" "$results/control.txt" &&
        grep -qx "Architecture: amd64" "$results/control.txt" &&
        grep -q "^Depends: .*libncursesw" "$results/control.txt"
}

deb_unpacks_into_a_scratch_root() {
    dpkg -x "$deb" "$root"
    local file
    for file in usr/bin/drova usr/bin/drova-records usr/lib/libDrovaCore.so \
        usr/include/DrovaCore.h usr/share/drova/data/cfg/setup.cfg usr/share/drova/data/cfg/bots.cfg \
        usr/share/doc/drova/README.md usr/share/doc/drova/CHANGELOG.md \
        usr/share/doc/drova/interface.md usr/share/doc/drova/examples/minimal.c \
        usr/lib/pkgconfig/drovacore.pc usr/lib/cmake/DrovaCore/DrovaCoreConfig.cmake; do
        [ -f "$root/$file" ] || { echo "missing: $file"; return 1; }
    done
    [ "$(readlink "$root/usr/lib/libDrovaCore.so.$major")" = libDrovaCore.so ] || return 1
    readelf -d "$root/usr/lib/libDrovaCore.so" | grep SONAME
    readelf -d "$root/usr/lib/libDrovaCore.so" | grep -q "Library soname: \[libDrovaCore.so.$major\]"
    touch "$work/unpacked.stamp"
}

installed_drova_names_its_version() {
    [ "$(installed_drova "$work/alice" --version)" = "drova $version" ]
}

# The first start makes the player's game folder; a second start continues the saved game.
installed_game_plays_and_continues() {
    local folder=$work/alice/.local/share/drova
    first_script | installed_drova "$work/alice" --batch --seed 42 >"$results/alice-1.out"
    cat "$results/alice-1.out"
    [ -f "$folder/libDrovaCore.so" ] && [ -f "$folder/data/Games/AutoSaveLast.sav" ] || return 1
    [ -f "$folder/libDrovaCore.txt" ] || { echo "no trace log in the game folder"; return 1; }
    [ "$(stat -c %a "$folder")" = 700 ] || { echo "the game folder is not private"; return 1; }
    # The same game as from a build folder.
    cp -r "$release_build/game" "$work/build-game"
    rm -rf "$work/build-game/data/Games" "$work/build-game/data/tmp"
    first_script | (cd "$work" && "$work/build-game/drova" --batch --seed 42) >"$results/build.out"
    diff "$results/build.out" "$results/alice-1.out" || return 1
    continue_script | installed_drova "$work/alice" --batch >"$results/alice-2.out"
    cat "$results/alice-2.out"
    grep -q '^1 :load -> ok | turn 3 ' "$results/alice-2.out" &&
        grep -q '^4 WAIT -> . | turn 5 ' "$results/alice-2.out"
}

# A second player gets a folder of their own; the first one's files stay as they were, and
# nothing is written into the installed files.
second_player_is_separate() {
    local alice=$work/alice/.local/share/drova bob=$work/bob/data/drova before
    before=$(cd "$alice" && find . -type f | LC_ALL=C sort | xargs md5sum)
    first_script | (cd "$work" && HOME=$work/bob XDG_DATA_HOME=$work/bob/data \
        "$root/usr/bin/drova" --batch --seed 7) >"$results/bob.out"
    [ -f "$bob/data/Games/AutoSaveLast.sav" ] || return 1
    [ "$before" = "$(cd "$alice" && find . -type f | LC_ALL=C sort | xargs md5sum)" ] || {
        echo "the first player's files changed"
        return 1
    }
    local file
    for file in $(cd "$alice" && find . -type f); do
        if [ -e "$bob/$file" ] && [ "$alice/$file" -ef "$bob/$file" ]; then
            echo "shared: $file"
            return 1
        fi
    done
    [ -z "$(find "$root" -newer "$work/unpacked.stamp" -print -quit)" ] || {
        echo "written into the installed files:"
        find "$root" -newer "$work/unpacked.stamp"
        return 1
    }
}

# A newer installed version (here: its library and content stand in for it) replaces the copies
# in the player's folder and keeps the player's settings and saves.
newer_version_refreshes_the_folder() {
    local folder=$work/alice/.local/share/drova save
    echo "old library" >"$folder/libDrovaCore.so"
    echo "(Bots)" >"$folder/data/cfg/bots.cfg"
    echo "; the player's own line" >>"$folder/data/cfg/setup.cfg"
    save=$(md5sum <"$folder/data/Games/AutoSaveLast.sav")
    installed_drova "$work/alice" --info >"$results/alice-info.out"
    cmp "$root/usr/lib/libDrovaCore.so" "$folder/libDrovaCore.so" &&
        cmp "$root/usr/share/drova/data/cfg/bots.cfg" "$folder/data/cfg/bots.cfg" &&
        grep -q "the player's own line" "$folder/data/cfg/setup.cfg" &&
        [ "$save" = "$(md5sum <"$folder/data/Games/AutoSaveLast.sav")" ]
}

# The installed drova on a terminal (tmux): the first start chooses a player type, plays a turn
# and quits; the second start offers the autosave and goes on from it.
tmux_() { tmux -S "$work/tmux-$starts.socket" -f /dev/null "$@"; }
starts=0
on_screen() {  # on_screen TEXT: waits until the screen shows the text
    local deadline=$((SECONDS + 20))
    while ((SECONDS < deadline)); do
        tmux_ capture-pane -p -t game | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    echo "timed out waiting for: $1; the screen:"
    tmux_ capture-pane -p -t game
    return 1
}
start_on_terminal() {
    # A server of its own for each start: a new client could reach the last one while it ends.
    tmux_ kill-server 2>/dev/null || true
    starts=$((starts + 1))
    tmux_ new-session -d -s game -x 100 -y 30 "cd '$work' && env -u XDG_DATA_HOME \
        HOME='$work/carol' '$root/usr/bin/drova' $*; echo '[drova ended:' \$?']'; sleep 600"
}
quit_on_terminal() {
    tmux_ send-keys -t game q && on_screen "(y/n)" && tmux_ send-keys -t game y &&
        on_screen "[drova ended: 0]"
}
installed_drova_plays_on_the_terminal() {
    start_on_terminal --seed 11
    on_screen "Welcome! Choose your player type" || return 1
    tmux_ send-keys -t game Enter
    on_screen "Level 0 at " || return 1
    tmux_ send-keys -t game w
    on_screen "Turn 1" && quit_on_terminal || return 1
    start_on_terminal
    on_screen "Continue the autosaved game (turn 1)" || return 1
    tmux_ send-keys -t game Enter
    on_screen "Welcome back" && on_screen "Turn 1" && quit_on_terminal || return 1
    tmux_ kill-server
    [ -f "$work/carol/.local/share/drova/data/Games/AutoSaveLast.sav" ]
}

# A game directory for minimal: the library and the content, as the package names them.
minimal_game() {
    mkdir -p "$1/data"
    cp "$2" "$1/"
    cp -r "$3" "$1/data/cfg"
}

minimal_with_pkg_config() {
    export PKG_CONFIG_PATH=$root/usr/lib/pkgconfig
    pkg-config --modversion drovacore | grep -qx "$version" || return 1
    cc -std=c99 -Wall -Wextra -Werror $(pkg-config --cflags drovacore) \
        "$root/usr/share/doc/drova/examples/minimal.c" -ldl -o "$work/minimal"
    minimal_game "$work/pc-game" "$(pkg-config --variable=library drovacore)" \
        "$(pkg-config --variable=contentdir drovacore)"
    "$work/minimal" "$work/pc-game" 42 | tee "$results/minimal-linux.out"
    grep -qE '^Name n:[0-9]+ [A-Za-z]+  X [0-9]+  Y [0-9]+  Z [0-9]+  CurLifePoints -?[0-9]+  LifePoints [0-9]+  NrKill [0-9]+$' \
        "$results/minimal-linux.out"
}

minimal_with_find_package() {
    cmake -S "$root/usr/share/doc/drova/examples" -B "$work/minimal-build" -G Ninja \
        -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" >/dev/null
    cmake --build "$work/minimal-build"
    "$work/minimal-build/minimal" "$work/minimal-build/game" 42 >"$results/minimal-cmake.out"
    diff "$results/minimal-linux.out" "$results/minimal-cmake.out"
}

zip_holds_a_windows_game_directory() {
    local zip top
    zip=$(bash "$source_dir/tests/package/make.sh" "$win32_build" "$work/packages" | grep '\.zip$')
    echo "package: $zip"
    [ "$(basename "$zip")" = "drova_${version}_win32.zip" ] || return 1
    unzip -q "$zip" -d "$work/zip"
    top=$work/zip/drova_${version}_win32
    local file
    for file in DrovaCore.dll drova-records.exe data/cfg/setup.cfg data/cfg/bots.cfg \
        include/DrovaCore.h README.md CHANGELOG.md docs/interface.md examples/minimal.c; do
        [ -f "$top/$file" ] || { echo "missing: $file"; return 1; }
    done
    windows_top=$top
}

minimal_plays_against_the_dll_under_wine() {
    export WINEPREFIX=${WINEPREFIX:-$source_dir/build/wineprefix}
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    i686-w64-mingw32-gcc -std=c99 -Wall -Wextra -Werror -msse2 -mfpmath=sse -static \
        -I"$windows_top/include" "$windows_top/examples/minimal.c" -o "$work/minimal.exe"
    minimal_game "$work/win-game" "$windows_top/DrovaCore.dll" "$windows_top/data/cfg"
    wine "$work/minimal.exe" "Z:${work//\//\\}\\win-game" 42 | tr -d '\r' \
        >"$results/minimal-wine.out"
    cat "$results/minimal-wine.out"
    diff "$results/minimal-linux.out" "$results/minimal-wine.out"
}

check deb_is_named_and_described deb_is_named_and_described
check deb_unpacks_into_a_scratch_root deb_unpacks_into_a_scratch_root
check installed_drova_names_its_version installed_drova_names_its_version
check installed_game_plays_and_continues installed_game_plays_and_continues
check second_player_is_separate second_player_is_separate
check newer_version_refreshes_the_folder newer_version_refreshes_the_folder
if command -v tmux >/dev/null; then
    check installed_drova_plays_on_the_terminal installed_drova_plays_on_the_terminal
else
    echo "skip   installed_drova_plays_on_the_terminal (no tmux)"
fi
check minimal_with_pkg_config minimal_with_pkg_config
check minimal_with_find_package minimal_with_find_package
if [ -n "$win32_build" ]; then
    check zip_holds_a_windows_game_directory zip_holds_a_windows_game_directory
    check minimal_plays_against_the_dll_under_wine minimal_plays_against_the_dll_under_wine
else
    echo "skip   the Windows zip and minimal.c under wine (no win32 build)"
fi
echo "Outputs: $results"
echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
