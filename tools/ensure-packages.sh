#!/usr/bin/env bash
# Installs the Debian packages that Morvel needs to build, test and package, when they are missing.
# As root it runs apt-get; otherwise it prints the command to run and fails. The fuzzing step of ./test
# needs clang and its libFuzzer runtime, the peer test of the CSV and ARFF files needs Weka (Debian's weka,
# which brings java): they are installed with the rest when possible, and without them ./test skips those
# steps with a message.
#   --check  installs nothing: names the missing packages and fails when any is missing
#   --list   prints the list
set -euo pipefail
mode=${1:-}

packages=(
    cmake ninja-build g++ pkg-config python3
    qt6-svg-dev qt6-translations-l10n dpkg-dev file desktop-file-utils shared-mime-info
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
    libgtest-dev libgmock-dev libeigen3-dev
    python3-distributed
)
optional=(clang libclang-rt-14-dev weka)
if [ "${MORVEL_WITH_BENCH:-0}" = 1 ]; then
    packages+=(libbenchmark-dev python3-pandas time)
fi

[ "$mode" = --list ] && { printf '%s\n' "${packages[@]}"; exit 0; }

missingOf() {
    local p status
    for p in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
        [ "$status" = "install ok installed" ] || echo "$p"
    done
}
mapfile -t missing < <(missingOf "${packages[@]}")
mapfile -t missingOptional < <(missingOf "${optional[@]}")
if [ "$mode" = --check ]; then
    [ ${#missing[@]} -eq 0 ] && exit 0
    echo "Missing packages: ${missing[*]}" >&2
    exit 1
fi
[ ${#missing[@]} -eq 0 ] && [ ${#missingOptional[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]} ${missingOptional[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    [ ${#missing[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing[@]}"
    [ ${#missingOptional[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missingOptional[@]}" ||
        echo "Not installed (the fuzzing step and the Weka peer test need them): ${missingOptional[*]}"
    mapfile -t missing < <(missingOf "${packages[@]}")
    if [ ${#missing[@]} -ne 0 ]; then
        echo "Still missing after apt-get: ${missing[*]}" >&2
        exit 1
    fi
elif [ ${#missing[@]} -gt 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  sudo apt-get install -y ${missing[*]} ${missingOptional[*]}" >&2
    exit 1
else
    echo "Not installed (the fuzzing step and the Weka peer test need them): ${missingOptional[*]}"
fi
