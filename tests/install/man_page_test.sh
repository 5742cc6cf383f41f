#!/bin/sh
# The man page renders without a single groff warning, in plain ASCII, with its
# sections in the usual order. Usage: man_page_test.sh PAGE
set -eu
page=$1

warnings=$(groff -man -ww -z "$page" 2>&1) || { echo "$warnings"; exit 1; }
if [ -n "$warnings" ]; then
    echo "groff warns about $page:"
    echo "$warnings"
    exit 1
fi

# Anything else would need preconv, which not every man set-up runs.
if LC_ALL=C grep -n '[^ -~]' "$page"; then
    echo "$page has bytes other than printable ASCII (above)"
    exit 1
fi

sections=$(sed -n 's/^\.SH *"\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$page")
expected="NAME
SYNOPSIS
DESCRIPTION
OPTIONS
KEYS
MOUSE
MENU
FILES
EXIT STATUS
ENVIRONMENT
BUGS"
if [ "$sections" != "$expected" ]; then
    echo "sections of $page:"
    echo "$sections"
    echo "expected:"
    echo "$expected"
    exit 1
fi

# whatis and apropos read the NAME line as "name \- summary".
name=$(sed -n '/^\.SH NAME$/{n;p;}' "$page")
case "$name" in
'tavrosk \- '?*) ;;
*) echo "NAME line is not \"tavrosk \\- summary\": $name"; exit 1 ;;
esac
