// The keys while the typed line is open (typed_line.h): they type into it and edit
// nothing else, and Enter reads it onto the state as a setup file's line.
#pragma once

#include "core/model/bindings.h"

// A character key with the modifiers held (see heldModifiers). A printable character
// goes into the line, Backspace and Delete take one out, Tab completes a name,
// Escape closes the line, and Enter applies it (applyTypedLine). With Ctrl or Alt
// held a key does nothing. True when Enter changed the state through the line, so
// that the window can follow a size it set.
bool typedLineKey(unsigned char key, int modifiers);

// A special key with the modifiers held. Left, Right, Home and End move the cursor,
// Up and Down bring back the lines entered earlier (with the modifiers that choose
// the plain table); the keys that only save or print (F1, F2, F4, F5, F7 to F10 and
// F12) do so and return their command; every other key (the edits, F3, F6, F11)
// does nothing and returns Command::none. Only the line's own keys take its note away.
Command typedLineSpecialKey(int key, int modifiers);

// Enter: the line is kept for Up and read as a setup line, its # comment left out.
// A line the reader takes is one change (ChangeKind::typed, naming its row) and
// closes; one it refuses changes nothing, stays open and shows the reader's reason
// until the next key; an empty line just closes. True when the line was taken.
bool applyTypedLine();

// A click on a value of the readout: the typed line opened with the value's row as a
// setup file writes it ("light spot cutoff: 20"), the cursor after the value clicked
// (after the second number of a colour for its green).
void openTypedLineAt(const Parameter& row, int part);
