#!/usr/bin/env bash
# Checks that the library's dynamic symbol table defines exactly the twelve exports.
# Usage: check_exports.sh NM LIBRARY
set -euo pipefail

nm_tool=$1
library=$2

expected=$(printf '%s\n' Setup NewGame ResetGame LoadGame SaveGame ProcessTurn GenZoneInfo \
    GetSetting SetSetting GetSaveGamePath GetDataPath GetPlayerTemplate | LC_ALL=C sort)
# Lines are "address type name"; the name is the last field.
actual=$("$nm_tool" -D --defined-only "$library" | awk '{ print $NF }' | LC_ALL=C sort)

if [ "$actual" != "$expected" ]; then
    echo "$library must define exactly the twelve exports; the differences (< missing, > extra):"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
echo "$library defines exactly the twelve exports"
