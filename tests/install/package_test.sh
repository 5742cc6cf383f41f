#!/bin/sh
# Builds the Debian package with CPack, then checks what is in it: its files and
# their modes, its AppStream metainfo, its control fields, dependencies that cover
# every library the program links (runtime packages, no -dev), what lintian says of
# it, and that the program it holds starts and answers F10 on the X server of DISPLAY.
# Usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION
set -eu
cpack=$1
build=$2
source=$3
version=$4

work=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "$*"
    exit 1
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/out/tavrosk_${version}_$arch.deb
[ -f "$deb" ] || fail "no $deb; CPack made: $(ls "$work/out")"

# Modes, owners and names; sizes and dates vary.
contents=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | sort)
expected=$(sort <<'CONTENTS'
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/tavrosk
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/applications/
-rw-r--r-- root/root ./usr/share/applications/tavrosk.desktop
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/tavrosk/
-rw-r--r-- root/root ./usr/share/doc/tavrosk/README.md
-rw-r--r-- root/root ./usr/share/doc/tavrosk/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/tavrosk/copyright
drwxr-xr-x root/root ./usr/share/doc/tavrosk/doc/
-rw-r--r-- root/root ./usr/share/doc/tavrosk/doc/screenshot.png
drwxr-xr-x root/root ./usr/share/icons/
drwxr-xr-x root/root ./usr/share/icons/hicolor/
drwxr-xr-x root/root ./usr/share/icons/hicolor/128x128/
drwxr-xr-x root/root ./usr/share/icons/hicolor/128x128/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/tavrosk.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/
drwxr-xr-x root/root ./usr/share/icons/hicolor/256x256/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/tavrosk.png
drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/
drwxr-xr-x root/root ./usr/share/icons/hicolor/48x48/apps/
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/tavrosk.png
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/tavrosk.1.gz
drwxr-xr-x root/root ./usr/share/metainfo/
-rw-r--r-- root/root ./usr/share/metainfo/org.example.tavrosk.metainfo.xml
CONTENTS
)
if [ "$contents" != "$expected" ]; then
    echo "package holds:"
    echo "$contents"
    echo "expected:"
    echo "$expected"
    exit 1
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
while read -r packaged original; do
    case "$packaged" in
    *.gz) gzip -dc "$root/$packaged" | cmp -s - "$source/$original" || fail "$packaged differs from $original" ;;
    *) cmp -s "$root/$packaged" "$source/$original" || fail "$packaged differs from $original" ;;
    esac
done <<'FILES'
usr/share/man/man1/tavrosk.1.gz doc/tavrosk.1
usr/share/applications/tavrosk.desktop data/tavrosk.desktop
usr/share/icons/hicolor/48x48/apps/tavrosk.png data/icons/48/tavrosk.png
usr/share/icons/hicolor/128x128/apps/tavrosk.png data/icons/128/tavrosk.png
usr/share/icons/hicolor/256x256/apps/tavrosk.png data/icons/256/tavrosk.png
usr/share/doc/tavrosk/README.md README.md
usr/share/doc/tavrosk/copyright data/copyright
usr/share/doc/tavrosk/changelog.gz data/changelog
usr/share/doc/tavrosk/doc/screenshot.png doc/screenshot.png
usr/share/metainfo/org.example.tavrosk.metainfo.xml data/org.example.tavrosk.metainfo.xml
FILES

# What software centres read of the package: the metainfo, with the desktop entry and
# icon it names, without a word from the validator, and its newest release is this one.
if ! out=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1) || printf '%s\n' "$out" | grep -q '^ *[EWIP]: '; then
    fail "appstreamcli validate-tree: $out"
fi
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/usr/share/metainfo/org.example.tavrosk.metainfo.xml" | head -n 1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is \"$newest\", the package's version $version"

# No error and no warning. At its info and pedantic levels lintian still names the
# compiler's .comment section that CPack's strip keeps (a few bytes nothing reads),
# and the doc/ under the documentation directory, where the README finds its
# screenshot by the same relative path as in the source tree.
lintian --fail-on error,warning \
    "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"

field() { dpkg-deb -f "$deb" "$1"; }
while read -r name want; do
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "$name is \"$got\", expected \"$want\""
done <<FIELDS
Package tavrosk
Version $version
Architecture $arch
Section graphics
Priority optional
FIELDS
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -z "$(field Homepage)" ] || fail "a Homepage: $(field Homepage)"
# A one-line summary, then the long description.
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description: $(field Description)"

# Depends as package names, one a line, alternatives apart and versions dropped.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sed '/^$/d')
[ -n "$depends" ] || fail "no Depends"
if printf '%s\n' "$depends" | grep -e '-dev$'; then
    fail "Depends names development packages (above): $(field Depends)"
fi
for runtime in libglut libglu1 libpng16 libfreetype6 libfontconfig1 fonts-dejavu-core libc6 libstdc++6; do
    printf '%s\n' "$depends" | grep -q "^$runtime" || fail "Depends lacks $runtime: $(field Depends)"
done

# Every library the program links comes with a package that Depends names.
program=$root/usr/bin/tavrosk
ldd "$program" >"$work/ldd"
for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3 }' "$work/ldd")
    [ -n "$path" ] || fail "$library is not found: $(cat "$work/ldd")"
    owner=
    # dpkg records each file under the path it was shipped at, with or without /usr.
    for candidate in "$path" "/usr${path#/usr}" "${path#/usr}" "$(readlink -f "$path")"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/[:,].*//p') && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no package owns $path"
    printf '%s\n' "$depends" | grep -qx "$owner" \
        || fail "$library comes with $owner, which Depends lacks: $(field Depends)"
done

# The packaged program, in a scratch working directory so that nothing it might
# write lands elsewhere.
mkdir "$work/run"
(cd "$work/run" && exec "$program" >"$work/run/stdout" 2>"$work/run/stderr") &
program_pid=$!
window=$(timeout 30 xdotool search --sync --name '^Tavrosk$' | head -n 1) || true
[ -n "$window" ] || fail "no Tavrosk window within 30 s; stderr: $(cat "$work/run/stderr")"

# The window may not be mapped yet when it is found, so the key is sent again until
# the report comes; the pointer in the window gives it the keyboard.
answered=false
for try in 1 2 3 4 5; do
    xdotool mousemove --window "$window" 250 250 || true
    xdotool key F10 || true
    for wait in 1 2 3 4 5 6 7 8 9 10; do
        if grep -qx 'Light Structure ' "$work/run/stdout"; then
            answered=true
            break 2
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended; stderr: $(cat "$work/run/stderr")"
        sleep 0.2
    done
done
$answered || fail "no report after F10; stdout: $(cat "$work/run/stdout")"
