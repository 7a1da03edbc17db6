#!/usr/bin/env bash
# The layering check itself: it passes a tree that keeps the folder order and fails each way of
# breaking it. Usage: layering_selftest.sh CHECK_SCRIPT
set -euo pipefail

check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() {
    mkdir -p "$(dirname "$tree/$1")"
    printf '%s\n' "$2" >"$tree/$1"
}

reset_tree() {
    rm -rf "${tree:?}"/*
    write src/utils/scheme.h '#include <string>'
    write src/core/settings.cpp '#include "core/settings.h"
#include "platform/profile.h"
#include "DrovaCore.h"'
    write src/core/lifetime.cpp '#include "game/main_game.h"'
    write src/actions/combat.cpp '  #  include "game/main_game.h"'
    write src/zoneview/zone_info.cpp '#include "actions/combat.h"'
    write frontend/terminal/main.cpp '#include "DrovaCore.h"
#include "frontend/terminal/screen.h"
#include "frontend/records/replayer.h"'
    write frontend/records/replayer.cpp '#include "frontend/model/session.h"'
    write frontend/model/session.cpp '#include "frontend/core/core_api.h"'
    write frontend/core/core_api.cpp '#include "DrovaCore.h"'
}

expect() {
    local wanted=$1 what=$2
    if bash "$check" "$tree" >/dev/null; then result=pass; else result=fail; fi
    if [ "$result" != "$wanted" ]; then
        echo "expected the check to $wanted: $what"
        exit 1
    fi
}

reset_tree
expect pass "a tree that keeps the order"

breaks=(
    'src/utils/list.cpp|#include "world/area.h"|utils including world'
    'src/core/entry.cpp|#include "game/main_game.h"|core including game'
    'src/game/turn.cpp|#include "actions/combat.h"|game including actions'
    'src/actions/x.cpp|#include "zoneview/info.h"|actions including zoneview'
    'src/world/x.cpp|#include "area.h"|an include not named from the src/ root'
    'frontend/model/x.cpp|#include "core/settings.h"|the front end including the library source'
    'frontend/model/x.cpp|#include "frontend/terminal/panels.h"|the model including a view'
    'frontend/core/x.cpp|#include "frontend/model/zone.h"|the core layer including the model'
    'frontend/records/x.cpp|#include "frontend/terminal/ui.h"|the records including the terminal'
    'frontend/model/x.cpp|#include "zone.h"|a front-end include not named from the root'
    'frontend/x.cpp|#include "DrovaCore.h"|a front-end file outside the layers'
    'frontend/tools/x.cpp|#include "frontend/core/core_api.h"|a front-end folder with no place'
    'src/tools/x.cpp|#include "utils/scheme.h"|a folder with no place in the order'
)
for entry in "${breaks[@]}"; do
    IFS='|' read -r file line what <<<"$entry"
    reset_tree
    write "$file" "$line"
    expect fail "$what"
done
echo "the layering check passes the folder order and fails every break of it"
