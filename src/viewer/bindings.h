// The key bindings: one row a binding, each with the edit it makes and the text the
// help menu shows for it. The help menus are built from these rows, so the texts
// and the keys cannot drift apart.
#pragma once

#include <cstddef>

// Which table a key is looked up in, chosen by the modifiers held.
enum class KeyTable { plain, ctrl, alt };

// The modifiers as the person holds them (GLUT_ACTIVE_SHIFT, _CTRL and _ALT bits only)
// from the toolkit's modifier bits and two facts of the X server's keyboard state. The
// toolkit reports a locked Caps Lock as Shift and adds bits of its own for other locks
// (Num Lock arrives as GLUT_ACTIVE_SUPER); no lock counts as a modifier, so with Caps
// Lock on, Shift counts only while a Shift key is down.
int heldModifiers(int toolkitModifiers, bool capsLocked, bool shiftKeyDown);

// From the held modifiers: Ctrl counts only when it is the one modifier held, and so
// does Alt; every other mix (none, Shift, Shift with Ctrl, Ctrl with Alt, ...) is the
// plain table.
KeyTable selectKeyTable(int modifiers);

// The help submenus, in the Help menu's order: the keys by modifier, then the keys
// that explain the picture and the setup.
enum class HelpGroup { keyOnly, shiftKey, ctrlKey, altKey, moreKeys };

// After a step: a strict clamp at the bound, or a wrap that moves the value back
// into 0 to 360 by adding or subtracting 360 once.
enum class Limit { max, min, wrapUp, wrapDown };

// The one-off commands of the function keys.
enum class Command {
    none,
    saveTga,
    saveBmp,
    printSceneAmbient,
    printBackground,
    printMaterial,
    printLight,
    explainPixel,
    toggleReadout,
    printSetupCode,
    saveSetup,
    reloadSetup
};

struct Binding {
    KeyTable table;
    int key;  // a character (a letter after Ctrl's control code is undone) or GLUT_KEY_*
    HelpGroup group;
    const char* help;    // the help menu entry
    float* value;        // the float that the key edits, or
    double* angle;       // the double that the key edits
    const float* step;   // added (sign 1) or subtracted (sign -1)
    int sign;
    Limit limit;
    float bound;         // for the clamps
    Command command;     // for the function keys that do no edit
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

// Steps the row's variable and limits it.
void applyBinding(const Binding& binding);

// The fixed steps of the zoom, the light distance and the shininess.
extern const float distanceStep;
extern const float shininessStep;
