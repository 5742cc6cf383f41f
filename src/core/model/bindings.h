// The key bindings: one row a binding, each naming the parameter it steps and which
// way, or the command it runs, with the text the help menu shows for it. The help
// menus, the README and the manual's key lists come from these rows, so the texts and
// the keys cannot drift apart.
#pragma once

#include "core/model/parameters.h"

#include <cstddef>

// The toolkit's modifier bits and special-key codes, as its callbacks deliver them
// (the start-up code checks that they are the toolkit's own).
constexpr int shiftModifier = 1, ctrlModifier = 2, altModifier = 4;
enum SpecialKey {
    specialF1 = 1, specialF2, specialF3, specialF4, specialF5, specialF6,
    specialF7, specialF8, specialF9, specialF10, specialF11, specialF12,
    specialLeft = 100, specialUp, specialRight, specialDown,
    specialPageUp, specialPageDown, specialHome, specialEnd, specialInsert,
};

// The character codes that the toolkit delivers for these keys.
constexpr int backspaceKey = 8, tabKey = 9, enterKey = 13, escapeKey = 27, deleteKey = 127;

// Which table a key is looked up in, chosen by the modifiers held. Ctrl with Shift
// selects the plain table, except for the few rows of its own (redo) that come first;
// Shift alone with a special key likewise (the numbered picture).
enum class KeyTable { plain, ctrl, alt, ctrlShift, shift };

// The modifiers as the person holds them (shift, ctrl and alt bits only) from the
// toolkit's modifier bits and two facts of the X server's keyboard state. The
// toolkit reports a locked Caps Lock as Shift and adds bits of its own for other locks
// (Num Lock arrives as its Super bit); no lock counts as a modifier, so with Caps
// Lock on, Shift counts only while a Shift key is down.
int heldModifiers(int toolkitModifiers, bool capsLocked, bool shiftKeyDown);

// From the held modifiers: Ctrl counts only when it is the one modifier held, and so
// does Alt; every other mix (none, Shift, Shift with Ctrl, Ctrl with Alt, ...) is the
// plain table.
KeyTable selectKeyTable(int modifiers);

// The help submenus, in the Help menu's order: the keys by modifier, then the keys
// that explain the picture and the setup.
enum class HelpGroup { keyOnly, shiftKey, ctrlKey, altKey, moreKeys };

// The one-off commands of the function keys.
enum class Command {
    none,
    saveTga,
    saveBmp,
    savePng,
    printSceneAmbient,
    printBackground,
    printMaterial,
    printLight,
    explainPixel,
    toggleReadout,
    printSetupCode,
    saveSetup,
    reloadSetup,
    undo,
    redo,
    typeLine,
    saveNumberedPng,
    fullScreen,
    leaveFullScreen,
    nextSetup,
    previousSetup
};

struct Binding {
    KeyTable table;
    int key;  // a character (a letter after Ctrl's control code is undone) or a SpecialKey
    HelpGroup group;
    const char* help;       // the help menu entry
    const Parameter* edit;  // the parameter that the key steps, or null for a command
    int part;               // which of its values
    int sign;               // 1 raises, -1 lowers
    Command command;        // for the function keys that do no edit
};

struct BindingTable {
    const Binding* rows;
    std::size_t count;
};

// Character keys and special (function and arrow) keys, each in help-menu order.
BindingTable keyboardBindings();
BindingTable specialBindings();

// The row for a key in one table, or null where the table has none.
const Binding* findBinding(BindingTable bindings, KeyTable table, int key);

// The row of either table whose key steps this value of a parameter in this direction
// (1 raises, -1 lowers), the first in the tables' order; null where no key does.
const Binding* findEditBinding(const Parameter& p, int part, int sign);
// Whether keys step the value both ways, so that a drag to the right raises it by its
// raising key's steps and one to the left lowers it by its lowering key's.
bool draggableValue(const Parameter& p, int part);

// Steps the row's value in the state and limits it; true when the value changed.
bool applyBinding(ViewerState& state, const Binding& binding);
