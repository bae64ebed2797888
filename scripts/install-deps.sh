#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages.
# Safe to run again: only missing packages are fetched.
set -euo pipefail

packages=(
    # build
    g++ cmake ninja-build ccache pkg-config
    # Qt
    qt6-base-dev qt6-multimedia-dev qt6-serialport-dev qt6-tools-dev qt6-l10n-tools libqt6sql6-ibase
    # Firebird: embedded engine, client, tools
    firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2 firebird3.0-server
    # crypto
    libssl-dev
    # MS SQL import and export: QODBC over unixODBC with FreeTDS
    libqt6sql6-odbc unixodbc-dev tdsodbc
    # tests and benchmarks (locales: a decimal-comma locale for the driver tests)
    libgtest-dev libgmock-dev libbenchmark-dev socat xvfb locales
    # an ODBC source for the import tests
    libsqliteodbc
)

SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO="sudo"

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The driver tests run once more under a locale that writes decimal commas.
comma_locale="de_DE.UTF-8"
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "Generating the $comma_locale locale"
    $SUDO sed -i "s/^# *$comma_locale UTF-8/$comma_locale UTF-8/" /etc/locale.gen
    if ! grep -q "^$comma_locale UTF-8" /etc/locale.gen; then
        echo "$comma_locale UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen
fi
