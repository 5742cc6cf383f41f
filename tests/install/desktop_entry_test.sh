#!/bin/sh
# The desktop entry passes desktop-file-validate and starts the installed program
# in a terminal, from the directory the desktop starts it in (the home directory),
# which is where the man page says the captures land. Usage: desktop_entry_test.sh ENTRY
set -eu
entry=$1

# Not a word from the validator: no error, no warning and no hint.
out=$(desktop-file-validate "$entry" 2>&1) || { echo "$out"; exit 1; }
if [ -n "$out" ]; then
    echo "$out"
    exit 1
fi

# The value of a key of the [Desktop Entry] group, empty when it is absent.
value() {
    awk -v key="$1" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2) }
    ' "$entry"
}

status=0
while read -r key want; do
    got=$(value "$key")
    if [ "$got" != "$want" ]; then
        echo "$key is \"$got\", expected \"$want\""
        status=1
    fi
done <<'TABLE'
Type Application
Name Tavrosk
Exec tavrosk
Terminal true
Icon tavrosk
Categories Education;ComputerScience;
Path
TABLE
exit $status
