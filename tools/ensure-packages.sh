#!/usr/bin/env bash
# Installs the Debian packages that Morvel needs to build, test and package, when they are missing.
# As root it runs apt-get; otherwise it prints the command to run and fails.
#   --check  installs nothing: names the missing packages and fails when any is missing
#   --list   prints the list
set -euo pipefail
mode=${1:-}

packages=(
    cmake ninja-build g++ pkg-config python3
    qt6-svg-dev qt6-translations-l10n dpkg-dev file desktop-file-utils shared-mime-info
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
    libgtest-dev libgmock-dev libeigen3-dev
)
if [ "${MORVEL_WITH_BENCH:-0}" = 1 ]; then
    packages+=(libbenchmark-dev python3-pandas time)
fi

[ "$mode" = --list ] && { printf '%s\n' "${packages[@]}"; exit 0; }

find_missing() {
    missing=()
    for p in "${packages[@]}"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || missing+=("$p")
    done
}
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$mode" = --check ]; then
    echo "Missing packages: ${missing[*]}" >&2
    exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
    find_missing
    if [ ${#missing[@]} -ne 0 ]; then
        echo "Still missing after apt-get: ${missing[*]}" >&2
        exit 1
    fi
else
    echo "Missing packages. Run as root:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
