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
    # reports: charts (their CMake package needs the OpenGL module), barcodes, QR codes,
    # Excel files, raw printing; Liberation Sans stands in for Arial
    qt6-charts-dev libqt6opengl6-dev libzint-dev libqrencode-dev libxlsxwriter-dev libzip-dev libcups2-dev fonts-liberation2
    # devices: PLC over Modbus TCP, SMTP with TLS and FTP
    qt6-serialbus-dev libcurl4-openssl-dev
    # test peers: a private print server, barcode decoder, PDF text, reading back .xlsx, SMTP, FTP, Modbus
    cups zbar-tools poppler-utils python3-openpyxl python3-aiosmtpd python3-pyftpdlib python3-pymodbus python3-serial python3-serial-asyncio
)

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
# The driver tests run once more under a locale that writes decimal commas.
comma_locale="de_DE.UTF-8"
locale_missing=false
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || locale_missing=true

if ((${#missing[@]} == 0)) && ! $locale_missing; then
    exit 0
fi

# Installing needs root: as root directly, else through sudo where there is
# one; otherwise nothing is touched and the user is told what to run.
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        ((${#missing[@]})) && echo "Missing packages: ${missing[*]}" >&2
        $locale_missing && echo "Missing locale: $comma_locale" >&2
        echo "Run as root: $(cd "$(dirname "$0")" && pwd)/install-deps.sh" >&2
        exit 1
    fi
    SUDO=(sudo)
fi

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    "${SUDO[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $locale_missing; then
    echo "Generating the $comma_locale locale"
    "${SUDO[@]}" sed -i "s/^# *$comma_locale UTF-8/$comma_locale UTF-8/" /etc/locale.gen
    if ! grep -q "^$comma_locale UTF-8" /etc/locale.gen; then
        echo "$comma_locale UTF-8" | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${SUDO[@]}" locale-gen
fi
