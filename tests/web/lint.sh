#!/usr/bin/env bash
# The web front end's JavaScript checked by eslint and prettier, as pinned in package.json (the
# setup script installs them into node_modules/). Usage: lint.sh SOURCE-DIR
set -euo pipefail

cd "$1"
if [ ! -x node_modules/.bin/eslint ] || [ ! -x node_modules/.bin/prettier ]; then
    echo "eslint and prettier are not installed: run scripts/setup-deps (npm ci in $1)"
    exit 1
fi
node_modules/.bin/eslint web tests/web/*.mjs eslint.config.mjs
node_modules/.bin/prettier --check web tests/web/*.mjs eslint.config.mjs
