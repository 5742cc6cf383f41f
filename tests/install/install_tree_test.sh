#!/bin/sh
# cmake --install puts exactly the program, its compressed man page, its desktop
# entry, AppStream metainfo and icons, the README, the copyright and the changelog
# under the prefix, and nothing anywhere else: with DESTDIR set, a file installed to
# an absolute path would show up beside the prefix. The metainfo passes appstreamcli
# and says what the other files do. Then make uninstall's script removes exactly that
# again, and leaves what else the prefix holds.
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
./opt/tavrosk/share/doc/tavrosk/changelog.gz
./opt/tavrosk/share/doc/tavrosk/copyright
./opt/tavrosk/share/doc/tavrosk/doc
./opt/tavrosk/share/doc/tavrosk/doc/screenshot.png
./opt/tavrosk/share/icons
./opt/tavrosk/share/icons/hicolor
./opt/tavrosk/share/icons/hicolor/128x128
./opt/tavrosk/share/icons/hicolor/128x128/apps
./opt/tavrosk/share/icons/hicolor/128x128/apps/tavrosk.png
./opt/tavrosk/share/icons/hicolor/256x256
./opt/tavrosk/share/icons/hicolor/256x256/apps
./opt/tavrosk/share/icons/hicolor/256x256/apps/tavrosk.png
./opt/tavrosk/share/icons/hicolor/48x48
./opt/tavrosk/share/icons/hicolor/48x48/apps
./opt/tavrosk/share/icons/hicolor/48x48/apps/tavrosk.png
./opt/tavrosk/share/man
./opt/tavrosk/share/man/man1
./opt/tavrosk/share/man/man1/tavrosk.1.gz
./opt/tavrosk/share/metainfo
./opt/tavrosk/share/metainfo/org.example.tavrosk.metainfo.xml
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
    case "$installed" in
    *.gz) same=$(gzip -dc "$into/$installed" | cmp -s - "$source/$original" && echo yes) || true ;;
    *) same=$(cmp -s "$into/$installed" "$source/$original" && echo yes) || true ;;
    esac
    if [ "$same" != yes ]; then
        echo "$installed differs from $original"
        status=1
    fi
    if [ -x "$into/$installed" ]; then
        echo "$installed is executable"
        status=1
    fi
done <<'FILES'
share/man/man1/tavrosk.1.gz doc/tavrosk.1
share/applications/tavrosk.desktop data/tavrosk.desktop
share/icons/hicolor/48x48/apps/tavrosk.png data/icons/48/tavrosk.png
share/icons/hicolor/128x128/apps/tavrosk.png data/icons/128/tavrosk.png
share/icons/hicolor/256x256/apps/tavrosk.png data/icons/256/tavrosk.png
share/doc/tavrosk/README.md README.md
share/doc/tavrosk/copyright data/copyright
share/doc/tavrosk/changelog.gz data/changelog
share/doc/tavrosk/doc/screenshot.png doc/screenshot.png
share/metainfo/org.example.tavrosk.metainfo.xml data/org.example.tavrosk.metainfo.xml
FILES
# Compressed with -9 and without a stored name or time, as Debian does.
while read -r compressed original; do
    gzip -9nc "$source/$original" | cmp -s - "$into/$compressed" \
        || { echo "$compressed is not the gzip -9n of $original"; status=1; }
done <<'FILES'
share/man/man1/tavrosk.1.gz doc/tavrosk.1
share/doc/tavrosk/changelog.gz data/changelog
FILES

# The icons are the sizes their directories say.
for size in 48 128 256; do
    got=$(/usr/bin/python3 -c 'import sys; from PIL import Image; print("%dx%d" % Image.open(sys.argv[1]).size)' \
        "$into/share/icons/hicolor/${size}x$size/apps/tavrosk.png")
    [ "$got" = "${size}x$size" ] || { echo "the ${size}x$size icon is $got"; status=1; }
done

# AppStream: not a word from the validator, which also finds the desktop entry that
# the metainfo launches and its icon in the tree.
if ! out=$(appstreamcli validate-tree --no-net --pedantic "$into" 2>&1) || printf '%s\n' "$out" | grep -q '^ *[EWIP]: '; then
    echo "appstreamcli validate-tree:"
    echo "$out"
    status=1
fi
# Its id names the file, it launches the desktop entry, its licence is LICENSE's, its
# releases are the changelog's, newest first, and its screenshot is doc/screenshot.png
# at its size, at an https address.
/usr/bin/python3 - "$into/share/metainfo" "$source" <<'PYTHON' || status=1
import email.utils, os, re, sys
import xml.etree.ElementTree as ElementTree
from PIL import Image

directory, source = sys.argv[1:]
problems = []
[name] = os.listdir(directory)
component = ElementTree.parse(os.path.join(directory, name)).getroot()
def text(path):
    found = component.find(path)
    return None if found is None else found.text
if name != text("id") + ".metainfo.xml":
    problems.append("the file %s holds the id %s" % (name, text("id")))
desktop = [f for f in os.listdir(os.path.join(source, "data")) if f.endswith(".desktop")]
if [text("launchable[@type='desktop-id']")] != desktop:
    problems.append("it launches %s, data/ holds %s" % (text("launchable[@type='desktop-id']"), desktop))
spdx = {"MIT License": "MIT"}
with open(os.path.join(source, "LICENSE")) as f:
    licence = spdx.get(f.readline().strip(), "an unknown licence")
if text("project_license") != licence:
    problems.append("project_license is %s, LICENSE is %s" % (text("project_license"), licence))
entries = []
with open(os.path.join(source, "data", "changelog")) as f:
    for line in f:
        version = re.match(r"tavrosk \((.*)\) ", line)
        if version:
            entries.append([version.group(1)])
        elif line.startswith(" -- "):
            entries[-1].append(email.utils.parsedate_to_datetime(line.split(">", 1)[1].strip()).strftime("%Y-%m-%d"))
releases = [[r.get("version"), r.get("date")] for r in component.findall("releases/release")]
if releases != entries:
    problems.append("the releases are %s, the changelog has %s" % (releases, entries))
images = component.findall("screenshots/screenshot/image")
size = Image.open(os.path.join(source, "doc", "screenshot.png")).size
if [(i.text.startswith("https://") and i.text.endswith("/screenshot.png"), i.get("width"), i.get("height"))
        for i in images] != [(True, str(size[0]), str(size[1]))]:
    problems.append("the screenshots are %s; doc/screenshot.png is %d x %d" %
                    ([(i.text, i.get("width"), i.get("height")) for i in images], size[0], size[1]))
for p in problems:
    print("metainfo: " + p)
sys.exit(1 if problems else 0)
PYTHON

# make uninstall, into a prefix that holds other things too.
mkdir -p "$into/share/man/man1" "$into/share/doc/other"
echo other >"$into/share/doc/other/README"
echo other >"$into/share/man/man1/other.1"
if ! DESTDIR= PATH=$(dirname "$cmake"):$PATH "$source/scripts/uninstall" "$build" "$into" >"$work/log" 2>&1; then
    cat "$work/log"
    exit 1
fi
left=$(cd "$root" && find . -mindepth 1 ! -type d | sort)
if [ "$left" != "$(printf '%s\n' ./opt/tavrosk/share/doc/other/README ./opt/tavrosk/share/man/man1/other.1)" ]; then
    echo "after uninstall the prefix holds:"
    echo "$left"
    status=1
fi
[ ! -e "$into/share/doc/tavrosk" ] || { echo "uninstall left share/doc/tavrosk"; status=1; }
exit $status
