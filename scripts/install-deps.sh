#!/usr/bin/env bash
# Installs every Debian 12 package the build, the program and the tests need.
set -euo pipefail

packages=(
    cmake g++ ninja-build
    qtbase5-dev qtbase5-private-dev libqt5sql5-sqlite libqt5svg5-dev
    libquazip1-qt5-dev libboost-dev
    libsqlite3-dev
    xvfb xauth fonts-dejavu-core python3-pyftpdlib sqlite3 librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    run_as_root=()
else
    run_as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update
"${run_as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
