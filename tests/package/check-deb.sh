#!/usr/bin/env bash
# Builds the Debian package of a build tree with cpack and checks it as a user's system would meet it: the
# dependencies it declares exist and are satisfied here, it holds the programs, the help, the icon, the desktop
# entry, the file types and the man page, and the desktop entry and the file types are valid.
#   check-deb.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
deb=$(ls "$work"/*.deb)

# Dependencies: the package of every shared library the programs need, and Qt's Polish texts, each a
# package of this system in a version that satisfies the declared bound.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
dpkg-deb -x "$deb" "$work/root"
# The package holding a library file, under any of its names (/lib is /usr/lib on merged systems).
# The lists are read whole before they are cut, so that no reader that stops early fails the pipeline.
owner() {
    local real found
    real=$(readlink -f "$1")
    for name in "$1" "$real" "${real#/usr}" "/usr${1#/usr}"; do
        found=$(dpkg -S "$name" 2>/dev/null || true)
        found=$(sed -n '1s/:.*//p' <<<"$found")
        [ -n "$found" ] && echo "$found" && return 0
    done
    return 1
}
libraries=$(ldconfig -p)
needed=(qt6-translations-l10n)
for program in "$work"/root/usr/bin/*; do
    for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(awk -v lib="$library" '$1 == lib && /x86-64|x86_64|64/ {print $NF; exit}' <<<"$libraries")
        [ -n "$path" ] || path=$(awk -v lib="$library" '$1 == lib {print $NF; exit}' <<<"$libraries")
        [ -n "$path" ] || fail "$program needs $library, which this system does not have"
        needed+=("$(owner "$path")") || fail "no package holds $library"
    done
done
declared=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for package in $(printf '%s\n' "${needed[@]}" | sort -u); do
    grep -qxF "$package" <<<"$declared" || fail "Depends lacks $package"
done

# An alternative ("a (>= 1) | b") is met when one of its packages is installed in a fitting version.
bound='\((>=|<=|>>|<<|=) (.+)\)'
satisfied() {
    local alternative name installed op
    IFS='|' read -ra alternatives <<<"$1"
    for alternative in "${alternatives[@]}"; do
        alternative=$(sed 's/^ *//; s/ *$//' <<<"$alternative")
        name=${alternative%% *}
        installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || continue
        [[ $alternative =~ $bound ]] || return 0
        case ${BASH_REMATCH[1]} in
            '>=') op=ge ;; '<=') op=le ;; '>>') op=gt ;; '<<') op=lt ;; *) op=eq ;;
        esac
        dpkg --compare-versions "$installed" "$op" "${BASH_REMATCH[2]}" && return 0
    done
    return 1
}
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    satisfied "$entry" || fail "no installed package satisfies $entry"
done

# Contents.
dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
for file in ./usr/bin/morvel ./usr/bin/morvel-batch ./usr/share/applications/morvel.desktop \
    ./usr/share/icons/hicolor/scalable/apps/morvel.svg ./usr/share/mime/packages/morvel.xml \
    ./usr/share/man/man1/morvel-batch.1.gz; do
    grep -qx "$file" "$work/contents" || fail "the package lacks $file"
done
for page in "$source"/docs/help/*; do
    grep -qx "./usr/share/morvel/help/$(basename "$page")" "$work/contents" ||
        fail "the package lacks the help page $(basename "$page")"
done

# The desktop entry and the file types are valid, and the entry names the types defined.
desktop-file-validate "$work/root/usr/share/applications/morvel.desktop"
mkdir -p "$work/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$work/root/usr/share/mime/packages/morvel.xml" "$work/mime/packages/"
update-mime-database "$work/mime"
for type in $(sed -n 's/^MimeType=//p' "$work/root/usr/share/applications/morvel.desktop" | tr ';' ' '); do
    grep -q "^$type\$" "$work/mime/types" || fail "the desktop entry names the unknown file type $type"
done
grep -q ':text/x-morvel-dataset:\*\.data$' "$work/mime/globs2" || fail "*.data is not a dataset"
echo "check-deb: $(basename "$deb") is complete"
