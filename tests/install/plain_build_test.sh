#!/bin/sh
# A plain configure and build makes the viewer alone and needs neither GoogleTest nor
# the X libraries the tests drive the server with: both are hidden from CMake here,
# and the build tree holds no test program afterwards. The viewer itself uses Xlib,
# which freeglut brings, through its pkg-config file.
# Usage: plain_build_test.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cmake" -S "$source" -B "$work/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON >"$work/log" 2>&1 \
    || ! "$cmake" --build "$work/build" -j 2 >>"$work/log" 2>&1; then
    cat "$work/log"
    exit 1
fi
[ -x "$work/build/tavrosk" ] || { echo "no tavrosk in the plain build"; exit 1; }
[ ! -e "$work/build/tests" ] || { echo "the plain build configured the tests"; exit 1; }
[ ! -e "$work/build/bench" ] || { echo "the plain build configured the benchmarks"; exit 1; }
"$work/build/tavrosk" --version
