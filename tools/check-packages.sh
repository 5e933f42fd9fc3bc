#!/usr/bin/env bash
# Checks that the package list of tools/ensure-packages.sh is complete for a configured build tree: every
# CMake package configuration, library and program that the configure step found, every tool that the test
# run and the packaging call, and Qt's Polish texts come from a listed package, from a package that a listed
# one depends on (what a package merely recommends does not count: the list is installed without), or from an
# essential package. Fails naming each thing that only an unlisted package brings, and that package.
#   tools/check-packages.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/check-packages.sh BUILD_DIR}
cache=$build/CMakeCache.txt
[ -f "$cache" ] || { echo "check-packages: $cache not found; configure first" >&2; exit 2; }

mapfile -t listed < <(tools/ensure-packages.sh --list)
closure=$( (apt-cache depends --installed --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${listed[@]}" | grep -v '^ ' | tr -d '<>' | sed 's/:.*//'
    dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" {print $1}') | sort -u)

# What the build uses. Optional finds are left out: the compiler cache, and the parts of OpenGL that Qt does
# not require (EGL, GLU); so are the include folders that every -dev package shares.
used=()
while IFS='=' read -r key value; do
    case $key in
        MORVEL_CCACHE:* | OPENGL_egl_LIBRARY:* | OPENGL_glu_LIBRARY:* | CMAKE_INSTALL_* | *_INCLUDE_DIR:*) continue ;;
    esac
    [[ $value == /* && -e $value ]] || continue
    # A package configuration folder may be shared; its configuration file belongs to one package.
    name=${key%%_DIR:PATH}
    for config in "$value/${name}Config.cmake" "$value/${name,,}-config.cmake"; do
        [ -f "$config" ] && value=$config && break
    done
    used+=("$value")
done < <(grep -E '^[A-Za-z0-9_]+:(FILEPATH|PATH)=|^_Python3_EXECUTABLE:INTERNAL=' "$cache")
for tool in cpack ctest dpkg-deb dpkg-shlibdeps file readelf gzip desktop-file-validate update-mime-database; do
    path=$(command -v "$tool") || { echo "check-packages: $tool is not installed" >&2; exit 1; }
    used+=("$path")
done
qm=/usr/share/qt6/translations/qtbase_pl.qm
[ -e $qm ] || { echo "check-packages: Qt's Polish texts ($qm) are not installed" >&2; exit 1; }
used+=("$qm")

# Every name a used file may have in the package database (/bin is /usr/bin on merged systems).
names() {
    local real
    real=$(readlink -f "$1")
    printf '%s\n' "$1" "$real" "${real#/usr}" "/usr${real#/usr}" | sort -u
}
declare -A holders
while IFS= read -r line; do
    holders[${line#*: }]+="$(sed 's/: .*//; s/, /\n/g' <<<"$line" | sed 's/:[a-z0-9]*$//') "
done < <(for path in "${used[@]}"; do names "$path"; done | sort -u | xargs -d '\n' dpkg -S 2>/dev/null || true)

status=0
for path in "${used[@]}"; do
    owners=$(for name in $(names "$path"); do echo "${holders[$name]:-}"; done | tr ' ' '\n' | grep . | sort -u || true)
    if [ -z "$owners" ]; then
        echo "check-packages: note: $path is outside the package system (a fresh machine uses the listed one)"
    elif [ -z "$(comm -12 <(echo "$owners") <(echo "$closure"))" ]; then
        echo "check-packages: $path comes from $(echo $owners | tr ' ' ','), which the list does not bring" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "check-packages: the list brings the ${#used[@]} things the build uses"
exit $status
