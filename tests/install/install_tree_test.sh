#!/bin/sh
# cmake --install puts exactly the program, its man page, its desktop entry and the
# README under the prefix, and nothing anywhere else: with DESTDIR set, a file
# installed to an absolute path would show up beside the prefix.
# Usage: install_tree_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -eu
cmake=$1
build=$2
source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
prefix=/opt/tavrosk

if ! DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >"$work/log" 2>&1; then
    cat "$work/log"
    exit 1
fi

found=$(cd "$root" && find . -mindepth 1 | sort)
expected=$(sort <<'TREE'
./opt
./opt/tavrosk
./opt/tavrosk/bin
./opt/tavrosk/bin/tavrosk
./opt/tavrosk/share
./opt/tavrosk/share/applications
./opt/tavrosk/share/applications/tavrosk.desktop
./opt/tavrosk/share/doc
./opt/tavrosk/share/doc/tavrosk
./opt/tavrosk/share/doc/tavrosk/README.md
./opt/tavrosk/share/doc/tavrosk/doc
./opt/tavrosk/share/doc/tavrosk/doc/screenshot.png
./opt/tavrosk/share/man
./opt/tavrosk/share/man/man1
./opt/tavrosk/share/man/man1/tavrosk.1
TREE
)
if [ "$found" != "$expected" ]; then
    echo "installed:"
    echo "$found"
    echo "expected:"
    echo "$expected"
    exit 1
fi

status=0
into=$root$prefix
while read -r installed original; do
    if ! cmp -s "$into/$installed" "$source/$original"; then
        echo "$installed differs from $original"
        status=1
    fi
    if [ -x "$into/$installed" ]; then
        echo "$installed is executable"
        status=1
    fi
done <<'FILES'
share/man/man1/tavrosk.1 doc/tavrosk.1
share/applications/tavrosk.desktop data/tavrosk.desktop
share/doc/tavrosk/README.md README.md
share/doc/tavrosk/doc/screenshot.png doc/screenshot.png
FILES

program=$into/bin/tavrosk
[ -x "$program" ] || { echo "bin/tavrosk is not executable"; status=1; }
# An installed program must not look for libraries in the build tree.
if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
    echo "bin/tavrosk keeps a library path (above)"
    status=1
fi
exit $status
