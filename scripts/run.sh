#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. On the first start
# (no settings.tkv in the data folder) it creates the installation: the data
# folder, a new database and the administrator, whose password is asked for on
# the terminal or taken from VAGOMIR_ADMIN_PASSWORD.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VAGOMIR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DVAGOMIR_BUILD_TESTS=OFF -DVAGOMIR_BUILD_BENCH=OFF

# The program's data folder (the generic data location + maker and product).
data=${VAGOMIR_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Brenvo/Brenvo ZQ software}
if [[ ! -f "$data/settings.tkv" ]]; then
    echo "No installation in $data yet: creating it."
    "$build/bin/Vagomir" --create-database
fi
exec "$build/bin/Vagomir" "$@"
