#!/usr/bin/env bash
# Prepares the wine prefix that the Windows tests run in, once: later calls find it ready.
# Usage: prepare-wine.sh PREFIX-FOLDER
set -euo pipefail

export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -f "$WINEPREFIX/system.reg" ]; then
    exit 0
fi
mkdir -p "$WINEPREFIX"
log=$WINEPREFIX/wineboot.log
# No display is needed: wine's complaints about the missing one go to the log.
if ! wineboot --init >"$log" 2>&1 || ! wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing the wine prefix $WINEPREFIX failed:" >&2
    tail -n 20 "$log" >&2
    exit 1
fi
