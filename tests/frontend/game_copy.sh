# Sourced by the front-end tests: a private copy of the built game directory in a temporary
# folder, removed at exit, so that tests run in parallel and never touch the build's data.
# Sets work (the temporary folder) and game (the copy); needs GAME_DIR (the built one).

work=$(mktemp -d "${TMPDIR:-/tmp}/drova-frontend-XXXXXX")
game=$work/game
cleanups=("rm -rf '$work'")
run_cleanups() {
    local i
    for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do
        eval "${cleanups[$i]}" || true
    done
}
trap run_cleanups EXIT
cp -r "$GAME_DIR" "$game"
# The bundled settings, not what a player of the built game set up.
cp "$(dirname "${BASH_SOURCE[0]}")/../../data/cfg/setup.cfg" "$game/data/cfg/setup.cfg"
rm -rf "$game/data/Games" "$game/data/tmp"
mkdir -p "$game/data/Games" "$game/data/tmp"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Sets a key of the [Settings] section of the copy's settings file (adds it when missing).
set_setting() {
    local key=$1 value=$2 file=$game/data/cfg/setup.cfg
    if grep -qi "^$key=" "$file"; then
        sed -i "s/^$key=.*/$key=$value/I" "$file"
    else
        printf '%s=%s\n' "$key" "$value" >>"$file"
    fi
}
