#include "core/model/bindings.h"

// Ctrl and Alt are taken as the toolkit reports them, but its Shift bit is believed under Caps
// Lock only if the Shift key itself is down. With Caps Lock on and Ctrl+z pressed, a report of
// Ctrl and Shift comes out as Ctrl alone when shiftKeyDown is false, so the press is not mistaken
// for Ctrl+Shift+z.
int heldModifiers(int toolkitModifiers, bool capsLocked, bool shiftKeyDown)
{
    // The mask also drops any bit other than these two, which matters because selectKeyTable
    // compares the whole value.
    int held = toolkitModifiers & (ctrlModifier | altModifier);
    if ((toolkitModifiers & shiftModifier) && (!capsLocked || shiftKeyDown)) held |= shiftModifier;
    return held;
}

// The comparison is exact, so Ctrl or Alt counts only when held alone: Ctrl+Alt and Ctrl+Shift
// both give plain. Shift alone gives plain too, since there the character itself tells the two
// directions apart, 'Q' raising and 'q' lowering. The result is never ctrlShift, so the redo row
// is found only by a caller that asks findBinding for that table itself.
KeyTable selectKeyTable(int modifiers)
{
    if (modifiers == ctrlModifier) return KeyTable::ctrl;
    if (modifiers == altModifier) return KeyTable::alt;
    return KeyTable::plain;
}

namespace {

// Short names for the rows below. The table decides which modifiers a row answers to.
constexpr KeyTable plain = KeyTable::plain;
constexpr KeyTable ctrl = KeyTable::ctrl;
constexpr KeyTable alt = KeyTable::alt;
// The group is separate from the table and findBinding ignores it: 'Q' is a plain row listed under
// shiftKey, and undo is a ctrl row listed under moreKeys. Changing a group therefore never changes
// what a key does.
constexpr HelpGroup keyOnly = HelpGroup::keyOnly;
constexpr HelpGroup shiftKey = HelpGroup::shiftKey;
constexpr HelpGroup ctrlKey = HelpGroup::ctrlKey;
constexpr HelpGroup altKey = HelpGroup::altKey;
constexpr HelpGroup moreKeys = HelpGroup::moreKeys;
using P = ParameterId;
// Parts of a colour parameter, in channel order. The attenuation rows use the same field for their
// constant, linear and quadratic parts, written as 0, 1 and 2, and parameters with a single value
// leave it at 0.
constexpr int red = 0, green = 1, blue = 2;

// Raises one value of a parameter by its step, at most to its maximum, or turns an
// angle up and wraps it.
Binding raise(KeyTable t, int key, HelpGroup g, const char* help, ParameterId p, int part = 0)
{
    // The row keeps a pointer to the parameter's description, not a copy, so what parameter
    // returns must live as long as the tables. Only the direction is stored here; the size of the
    // step and the limits are left to stepParameter.
    return {t, key, g, help, &parameter(p), part, 1, Command::none};
}

// Lowers one value by its step, at least to its minimum, or turns an angle down.
Binding lower(KeyTable t, int key, HelpGroup g, const char* help, ParameterId p, int part = 0)
{
    // Differs from raise in the sign alone, so a pair of rows with the same parameter and part
    // moves the same value both ways.
    return {t, key, g, help, &parameter(p), part, -1, Command::none};
}

// The null parameter marks the row as a command: applyBinding tests it and leaves the state alone,
// so the part and sign of 0 are never used. The table defaults to plain and is named only for undo
// and redo.
Binding command(int key, HelpGroup g, const char* help, Command c, KeyTable t = plain)
{
    return {t, key, g, help, nullptr, 0, 0, c};
}

// The rows are built by function calls, so another file's static initialiser must not count on
// finding them filled in. Ctrl rows are keyed by the letter, 'm' and not 13, so a control
// character has to be turned back into its letter before the lookup. For most light settings Ctrl
// raises and Alt lowers with the same letter, but 'm' and 'n' are both Ctrl rows. Zooming in
// lowers the camera's distance, which is why '+' is a lower row and '-' a raise row.
const Binding keyboardRows[] = {
    raise(plain, 'Q', shiftKey, "q - Increase Material Ambient Red", P::materialAmbient, red),
    lower(plain, 'q', keyOnly, "q - Decrease Material Ambient Red", P::materialAmbient, red),
    raise(plain, 'W', shiftKey, "w - Increase Material Ambient Green", P::materialAmbient, green),
    lower(plain, 'w', keyOnly, "w - Decrease Material Ambient Green", P::materialAmbient, green),
    raise(plain, 'E', shiftKey, "e - Increase Material Ambient Blue", P::materialAmbient, blue),
    lower(plain, 'e', keyOnly, "e - Decrease Material Ambient Blue", P::materialAmbient, blue),
    raise(plain, 'T', shiftKey, "t - Increase Material Diffuse Red", P::materialDiffuse, red),
    lower(plain, 't', keyOnly, "t - Decrease Material Diffuse Red", P::materialDiffuse, red),
    raise(plain, 'Y', shiftKey, "y - Increase Material Diffuse Green", P::materialDiffuse, green),
    lower(plain, 'y', keyOnly, "y - Decrease Material Diffuse Green", P::materialDiffuse, green),
    raise(plain, 'U', shiftKey, "u - Increase Material Diffuse Blue", P::materialDiffuse, blue),
    lower(plain, 'u', keyOnly, "u - Decrease Material Diffuse Blue", P::materialDiffuse, blue),
    raise(plain, 'O', shiftKey, "o - Increase Material Specular Red", P::materialSpecular, red),
    lower(plain, 'o', keyOnly, "o - Decrease Material Specular Red", P::materialSpecular, red),
    raise(plain, 'P', shiftKey, "p - Increase Material Specular Green", P::materialSpecular, green),
    lower(plain, 'p', keyOnly, "p - Decrease Material Specular Green", P::materialSpecular, green),
    raise(plain, '{', shiftKey, "{ - Increase Material Specular Blue", P::materialSpecular, blue),
    lower(plain, '[', keyOnly, "[ - Decrease Material Specular Blue", P::materialSpecular, blue),
    raise(plain, '|', shiftKey, "| - Increase Material Shininess", P::materialShininess),
    lower(plain, '\\', keyOnly, "\\ - Decrease Material Shininess", P::materialShininess),
    raise(plain, 'A', shiftKey, "a - Increase Material Emission Red", P::materialEmission, red),
    lower(plain, 'a', keyOnly, "a - Decrease Material Emission Red", P::materialEmission, red),
    raise(plain, 'S', shiftKey, "s - Increase Material Emission Green", P::materialEmission, green),
    lower(plain, 's', keyOnly, "s - Decrease Material Emission Green", P::materialEmission, green),
    raise(plain, 'D', shiftKey, "d - Increase Material Emission Blue", P::materialEmission, blue),
    lower(plain, 'd', keyOnly, "d - Decrease Material Emission Blue", P::materialEmission, blue),
    raise(plain, 'G', shiftKey, "g - Increase Background Color Red", P::backgroundColor, red),
    lower(plain, 'g', keyOnly, "g - Decrease Background Color Red", P::backgroundColor, red),
    raise(plain, 'H', shiftKey, "h - Increase Background Color Green", P::backgroundColor, green),
    lower(plain, 'h', keyOnly, "h - Decrease Background Color Green", P::backgroundColor, green),
    raise(plain, 'J', shiftKey, "j - Increase Background Color Blue", P::backgroundColor, blue),
    lower(plain, 'j', keyOnly, "j - Decrease Background Color Blue", P::backgroundColor, blue),
    lower(plain, '+', keyOnly, "+ - Zoom In", P::cameraDistance),
    raise(plain, '-', keyOnly, "- - Zoom Out", P::cameraDistance),

    raise(ctrl, 'q', ctrlKey, "q - Increase Light Ambient Red", P::lightAmbient, red),
    raise(ctrl, 'w', ctrlKey, "w - Increase Light Ambient Green", P::lightAmbient, green),
    raise(ctrl, 'e', ctrlKey, "e - Increase Light Ambient Blue", P::lightAmbient, blue),
    raise(ctrl, 't', ctrlKey, "t - Increase Light Diffuse Red", P::lightDiffuse, red),
    raise(ctrl, 'y', ctrlKey, "y - Increase Light Diffuse Green", P::lightDiffuse, green),
    raise(ctrl, 'u', ctrlKey, "u - Increase Light Diffuse Blue", P::lightDiffuse, blue),
    raise(ctrl, 'a', ctrlKey, "a - Increase Light Specular Red", P::lightSpecular, red),
    raise(ctrl, 's', ctrlKey, "s - Increase Light Specular Green", P::lightSpecular, green),
    raise(ctrl, 'd', ctrlKey, "d - Increase Light Specular Blue", P::lightSpecular, blue),
    raise(ctrl, 'v', ctrlKey, "v - Increase Light Vertical Angle", P::spotElevation),
    raise(ctrl, 'b', ctrlKey, "b - Increase Light Horizontal Angle", P::spotAzimuth),
    raise(ctrl, 'c', ctrlKey, "c - Increase Spot Cutoff", P::spotCutoff),
    raise(ctrl, 'x', ctrlKey, "x - Increase Spot Exponent", P::spotExponent),
    raise(ctrl, 'j', ctrlKey, "j - Increase Spot Attenuation Constant", P::spotAttenuation, 0),
    raise(ctrl, 'k', ctrlKey, "k - Increase Spot Attenuation Linear", P::spotAttenuation, 1),
    raise(ctrl, 'l', ctrlKey, "l - Increase Spot Attenuation Quadratic", P::spotAttenuation, 2),
    lower(ctrl, 'm', ctrlKey, "m - Move Light In", P::lightDistance),
    raise(ctrl, 'n', ctrlKey, "n - Move Light Out", P::lightDistance),

    lower(alt, 'q', altKey, "q - Decrease Light Ambient Red", P::lightAmbient, red),
    lower(alt, 'w', altKey, "w - Decrease Light Ambient Green", P::lightAmbient, green),
    lower(alt, 'e', altKey, "e - Decrease Light Ambient Blue", P::lightAmbient, blue),
    lower(alt, 't', altKey, "t - Decrease Light Diffuse Red", P::lightDiffuse, red),
    lower(alt, 'y', altKey, "y - Decrease Light Diffuse Green", P::lightDiffuse, green),
    lower(alt, 'u', altKey, "u - Decrease Light Diffuse Blue", P::lightDiffuse, blue),
    lower(alt, 'a', altKey, "a - Decrease Light Specular Red", P::lightSpecular, red),
    lower(alt, 's', altKey, "s - Decrease Light Specular Green", P::lightSpecular, green),
    lower(alt, 'd', altKey, "d - Decrease Light Specular Blue", P::lightSpecular, blue),
    lower(alt, 'v', altKey, "v - Decrease Light Vertical Angle", P::spotElevation),
    lower(alt, 'b', altKey, "b - Decrease Light Horizontal Angle", P::spotAzimuth),
    lower(alt, 'c', altKey, "c - Decrease Spot Cutoff", P::spotCutoff),
    lower(alt, 'x', altKey, "x - Decrease Spot Exponent", P::spotExponent),
    lower(alt, 'j', altKey, "j - Decrease Spot Attenuation Constant", P::spotAttenuation, 0),
    lower(alt, 'k', altKey, "k - Decrease Spot Attenuation Linear", P::spotAttenuation, 1),
    lower(alt, 'l', altKey, "l - Decrease Spot Attenuation Quadratic", P::spotAttenuation, 2),

    command('z', moreKeys, "Ctrl+z - Undo the Last Change", Command::undo, ctrl),
    command('z', moreKeys, "Ctrl+Shift+z - Redo the Last Undone Change", Command::redo, KeyTable::ctrlShift),
    // Enter arrives as a carriage return, 13, which Ctrl+m is too: in the Ctrl table
    // it stays Move Light In.
    command(enterKey, moreKeys, "Enter - Type a Setup Line (Tab Completes, Up Recalls)", Command::typeLine),
};

// The camera and the light turn in opposite senses: Left lowers the camera's azimuth
// but raises the light's, Up lowers the camera's elevation but raises the light's.
const Binding specialRows[] = {
    lower(plain, specialUp, keyOnly, "UP - Move Camera Up", P::cameraElevation),
    raise(plain, specialDown, keyOnly, "DOWN - Move Camera Down", P::cameraElevation),
    lower(plain, specialLeft, keyOnly, "LEFT - Move Camera Left", P::cameraAzimuth),
    raise(plain, specialRight, keyOnly, "RIGHT - Move Camera Right", P::cameraAzimuth),
    command(specialF1, keyOnly, "F1 - Save Image to VarnoltTGA.tga", Command::saveTga),
    command(specialF2, keyOnly, "F2 - Save Image to VarnoltBMP.bmp", Command::saveBmp),
    command(specialF4, keyOnly, "F4 - Save Image to VarnoltPNG.png", Command::savePng),
    command(specialF4, shiftKey, "F4 - Save Image to the First Free VarnoltPNG-001.png, -002, ...",
            Command::saveNumberedPng, KeyTable::shift),
    command(specialF7, keyOnly, "F7 - Print Ambient Color", Command::printSceneAmbient),
    command(specialF8, keyOnly, "F8 - Print Background Color", Command::printBackground),
    command(specialF9, keyOnly, "F9 - Print Material Settings", Command::printMaterial),
    command(specialF10, keyOnly, "F10 - Print Light Settings", Command::printLight),
    command(specialF3, moreKeys, "F3 - Explain the Colour Under the Pointer, Pin Its Point", Command::explainPixel),
    command(specialF5, moreKeys, "F5 - Save Setup to VarnoltSetup.txt", Command::saveSetup),
    command(specialF6, moreKeys, "F6 - Reload Setup from VarnoltSetup.txt", Command::reloadSetup),
    command(specialF11, moreKeys, "F11 - Show or Hide the Readout", Command::toggleReadout),
    command(specialF12, moreKeys, "F12 - Print the Setup as OpenGL Code", Command::printSetupCode),
    raise(plain, specialHome, moreKeys, "HOME - Next View: Vertices, Pixels, Difference, Split, Side by Side",
          P::lightingView),
    raise(plain, specialEnd, moreKeys, "END - Show or Hide the Mesh and Normals", P::meshShown),
    raise(plain, specialPageUp, moreKeys, "PAGE UP - Finer Mesh", P::meshDetail),
    lower(plain, specialPageDown, moreKeys, "PAGE DOWN - Coarser Mesh", P::meshDetail),
    raise(plain, specialInsert, moreKeys, "INSERT - Show or Hide the Floor", P::floorShown),

    raise(ctrl, specialUp, ctrlKey, "UP - Move Light Up", P::lightElevation),
    lower(ctrl, specialDown, ctrlKey, "DOWN - Move Light Down", P::lightElevation),
    raise(ctrl, specialLeft, ctrlKey, "LEFT - Move Light Left", P::lightAzimuth),
    lower(ctrl, specialRight, ctrlKey, "RIGHT - Move Light Right", P::lightAzimuth),
    raise(ctrl, specialF4, ctrlKey, "F4 - Increase Scene Ambient Red", P::sceneAmbient, red),
    raise(ctrl, specialF5, ctrlKey, "F5 - Increase Scene Ambient Green", P::sceneAmbient, green),
    raise(ctrl, specialF6, ctrlKey, "F6 - Increase Scene Ambient Blue", P::sceneAmbient, blue),
    command(specialPageDown, ctrlKey, "PAGE DOWN - Load the Folder's Next Setup", Command::nextSetup, ctrl),
    command(specialPageUp, ctrlKey, "PAGE UP - Load the Folder's Previous Setup", Command::previousSetup, ctrl),

    lower(alt, specialF4, altKey, "F4 - Decrease Scene Ambient Red", P::sceneAmbient, red),
    lower(alt, specialF5, altKey, "F5 - Decrease Scene Ambient Green", P::sceneAmbient, green),
    lower(alt, specialF6, altKey, "F6 - Decrease Scene Ambient Blue", P::sceneAmbient, blue),
};

}  // namespace

// The count comes from the array itself, so a row added above is picked up without another change.
BindingTable keyboardBindings() { return {keyboardRows, sizeof keyboardRows / sizeof keyboardRows[0]}; }

// Kept apart from the character keys because findBinding compares only table and key: in a joint
// table, a special key whose code equalled a character's could find the wrong row. The caller must
// pick the table that fits the kind of key pressed.
BindingTable specialBindings() { return {specialRows, sizeof specialRows / sizeof specialRows[0]}; }

// Searches in row order and returns the first match, so a second row with the same table and key
// would never be reached. Letter case counts: 'Q' in plain finds the ambient red raise, while 'Q'
// in ctrl finds nothing, as those rows use small letters.
const Binding* findBinding(BindingTable bindings, KeyTable table, int key)
{
    for (std::size_t i = 0; i < bindings.count; ++i) {
        const Binding& b = bindings.rows[i];
        if (b.table == table && b.key == key) return &b;
    }
    // An unbound key gives null, which the caller must check before applyBinding, since that takes
    // a reference.
    return nullptr;
}

const Binding* findEditBinding(const Parameter& p, int part, int sign)
{
    for (BindingTable table : {keyboardBindings(), specialBindings()})
        for (std::size_t i = 0; i < table.count; ++i) {
            const Binding& b = table.rows[i];
            if (b.edit == &p && b.part == part && b.sign == sign) return &b;
        }
    return nullptr;
}

bool draggableValue(const Parameter& p, int part)
{
    return findEditBinding(p, part, 1) && findEditBinding(p, part, -1);
}

// Passes on stepParameter's result for a parameter row; Ctrl+m, for example, steps part 0 of the
// light's distance with sign -1. A command row gives false without touching the state, so false
// does not mean that the key has nothing to do: the caller has to look at the row's command as
// well.
bool applyBinding(ViewerState& state, const Binding& binding)
{
    // The null test must come first, because the pointer is dereferenced in the call after it.
    return binding.edit && stepParameter(state, *binding.edit, binding.part, binding.sign);
}
