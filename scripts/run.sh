#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. On the first start
# (no settings.tkv in the data folder) it creates the installation: the data
# folder, a new database and the administrator, whose password is taken from
# --admin-password-file, else VAGOMIR_ADMIN_PASSWORD, else the terminal.
# The program's own options (e.g. --admin-password-file FILE, --language en) are passed on;
# the installation's options reach the first --create-database too.
# VAGOMIR_CONFIGURE_ONLY=1 configures the build folder and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VAGOMIR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# The program alone: tests and benchmarks stay out of this build only.
"$root/scripts/build.sh" -DVAGOMIR_BUILD_TESTS=OFF -DVAGOMIR_BUILD_BENCH=OFF
[[ -n "${VAGOMIR_CONFIGURE_ONLY:-}" ]] && exit 0

install_options=()
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
        --admin-password-file) install_options+=("${args[i]}" "${args[i + 1]:-}"); i=$((i + 1)) ;;
        --admin-password-file=*) install_options+=("${args[i]}") ;;
        --language) install_options+=("${args[i]}" "${args[i + 1]:-}"); i=$((i + 1)) ;;
        --language=*) install_options+=("${args[i]}") ;;
    esac
done

# The program's data folder (the generic data location + maker and product).
data=${VAGOMIR_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Brenvo/Brenvo ZQ software}
if [[ ! -f "$data/settings.tkv" ]]; then
    echo "No installation in $data yet: creating it."
    "$build/bin/Vagomir" --create-database "${install_options[@]}"
fi
exec "$build/bin/Vagomir" "$@"
