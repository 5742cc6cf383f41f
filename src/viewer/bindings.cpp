/*
 * Maps a key and the held modifiers to an edit of a scene variable, by way of constant rows that
 * small maker functions build. A caller reduces the toolkit's bits with heldModifiers, picks a
 * table with selectKeyTable, looks the key up with findBinding in the keyboard or the special
 * rows, and gives the row found to applyBinding. The rows point straight at the shared scene
 * variables, so a step changes them in place. A row that carries a command edits nothing here;
 * running the command is left to the caller.
 */
#include "bindings.h"

#include "scene_params.h"

#include <GL/freeglut.h>

// The extern declarations in the header, included above, give these two constants external
// linkage; a const at file scope would otherwise be private to this file.
const float distanceStep = 0.1f;
const float shininessStep = 1;

int heldModifiers(int toolkitModifiers, bool capsLocked, bool shiftKeyDown)
{
    // The mask must come first because selectKeyTable compares for equality: with a lock's extra
    // bit left in, Ctrl would match no case there and its keys would land in the plain table.
    int held = toolkitModifiers & (GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT);
    // With Caps Lock on, Ctrl and q arrive as Shift with Ctrl; while no Shift key is down the
    // result is Ctrl alone, and so the ctrl table. shiftKeyDown only confirms a Shift that the
    // toolkit reported, it does not add one.
    if ((toolkitModifiers & GLUT_ACTIVE_SHIFT) && (!capsLocked || shiftKeyDown))
        held |= GLUT_ACTIVE_SHIFT;
    return held;
}

KeyTable selectKeyTable(int modifiers)
{
    // Whole values are compared, not single bits: Ctrl (2) with Alt (4) is 6, which equals neither
    // and falls through to plain.
    if (modifiers == GLUT_ACTIVE_CTRL) return KeyTable::ctrl;
    if (modifiers == GLUT_ACTIVE_ALT) return KeyTable::alt;
    return KeyTable::plain;
}

namespace {

// The enumerations are scoped, so these short names spare each row below its KeyTable:: and
// HelpGroup:: prefixes.
constexpr KeyTable plain = KeyTable::plain;
constexpr KeyTable ctrl = KeyTable::ctrl;
constexpr KeyTable alt = KeyTable::alt;
constexpr HelpGroup keyOnly = HelpGroup::keyOnly;
constexpr HelpGroup shiftKey = HelpGroup::shiftKey;
constexpr HelpGroup ctrlKey = HelpGroup::ctrlKey;
constexpr HelpGroup altKey = HelpGroup::altKey;
constexpr HelpGroup moreKeys = HelpGroup::moreKeys;

// Raises a float by its step, at most to max.
constexpr Binding raise(KeyTable t, int key, HelpGroup g, const char* help, float* v,
                        const float* step, float max)
{
    // A set float pointer and a null double pointer are what tell applyBinding the kind of row.
    // The step is held by address too, so its value is read at each key press and not when the row
    // is built.
    return {t, key, g, help, v, nullptr, step, 1, Limit::max, max, Command::none};
}

// Lowers a float by its step, at least to min.
constexpr Binding lower(KeyTable t, int key, HelpGroup g, const char* help, float* v,
                        const float* step, float min)
{
    // Only the side that the step moves towards is checked. With a step of 0.1, a value of 1.5
    // comes down to 1.4 here, while the matching raise row with a max of 1 would bring it to 1 at
    // once.
    return {t, key, g, help, v, nullptr, step, -1, Limit::min, min, Command::none};
}

// Turns an angle by angleStep, wrapping it back into 0 to 360.
constexpr Binding turnUp(KeyTable t, int key, HelpGroup g, const char* help, double* a)
{
    // The 0 before the command is only a filler for bound, which the wrapping limits do not read.
    return {t, key, g, help, nullptr, a, &angleStep, 1, Limit::wrapUp, 0, Command::none};
}

constexpr Binding turnDown(KeyTable t, int key, HelpGroup g, const char* help, double* a)
{
    // The wrap must go with the sign: a step down leaves the range below 0, which wrapUp does not
    // look at.
    return {t, key, g, help, nullptr, a, &angleStep, -1, Limit::wrapDown, 0, Command::none};
}

// Tilts the camera by angleStep, clamped so the view never turns over the pole.
constexpr Binding tilt(int key, const char* help, int sign)
{
    // The sign picks both the limit and its bound, so the two cannot disagree: 1 gives a max of
    // 90, -1 a min of -90. At 88, a step of 5 upwards would reach 93 and is set to 90.
    return {plain,     key, keyOnly, help, nullptr, &cameraPhi, &angleStep, sign,
            sign > 0 ? Limit::max : Limit::min,  sign > 0 ? 90.0f : -90.0f, Command::none};
}

constexpr Binding command(int key, HelpGroup g, const char* help, Command c)
{
    // Both variable pointers are null, so applyBinding does nothing with such a row and never
    // reads its null step; sign, limit and bound are fillers. The row is always in the plain
    // table, which leaves the same function key free for an edit under Ctrl or Alt, as F5 and F6
    // are used.
    return {plain, key, g, help, nullptr, nullptr, nullptr, 0, Limit::max, 0, c};
}

// The rows keep addresses inside these two objects. Copying another material or light over them
// leaves every row valid; putting a different object in their place would not.
MaterialStruct& m = currentMaterial;
LightStruct& l = light0;

// Order is the help menu's, and a table and key pair must occur once, since findBinding stops at
// the first match. In the plain table the case of a letter gives the direction: 'Q' raises and 'q'
// lowers, and the help text shows the small letter because its submenu already names Shift. '+' is
// found with or without Shift, as both lead to the plain table. The ctrl and alt rows use small
// letters only, so a caller must turn control codes and capitals into those before the lookup.
// Ctrl raises what Alt lowers, except for m and n, which are both under Ctrl.
const Binding keyboardRows[] = {
    raise(plain, 'Q', shiftKey, "q - Increase Material Ambient Red", &m.ambient[0], &colorStep, 1),
    lower(plain, 'q', keyOnly, "q - Decrease Material Ambient Red", &m.ambient[0], &colorStep, 0),
    raise(plain, 'W', shiftKey, "w - Increase Material Ambient Green", &m.ambient[1], &colorStep, 1),
    lower(plain, 'w', keyOnly, "w - Decrease Material Ambient Green", &m.ambient[1], &colorStep, 0),
    raise(plain, 'E', shiftKey, "e - Increase Material Ambient Blue", &m.ambient[2], &colorStep, 1),
    lower(plain, 'e', keyOnly, "e - Decrease Material Ambient Blue", &m.ambient[2], &colorStep, 0),
    raise(plain, 'T', shiftKey, "t - Increase Material Diffuse Red", &m.diffuse[0], &colorStep, 1),
    lower(plain, 't', keyOnly, "t - Decrease Material Diffuse Red", &m.diffuse[0], &colorStep, 0),
    raise(plain, 'Y', shiftKey, "y - Increase Material Diffuse Green", &m.diffuse[1], &colorStep, 1),
    lower(plain, 'y', keyOnly, "y - Decrease Material Diffuse Green", &m.diffuse[1], &colorStep, 0),
    raise(plain, 'U', shiftKey, "u - Increase Material Diffuse Blue", &m.diffuse[2], &colorStep, 1),
    lower(plain, 'u', keyOnly, "u - Decrease Material Diffuse Blue", &m.diffuse[2], &colorStep, 0),
    raise(plain, 'O', shiftKey, "o - Increase Material Specular Red", &m.specular[0], &colorStep, 1),
    lower(plain, 'o', keyOnly, "o - Decrease Material Specular Red", &m.specular[0], &colorStep, 0),
    raise(plain, 'P', shiftKey, "p - Increase Material Specular Green", &m.specular[1], &colorStep, 1),
    lower(plain, 'p', keyOnly, "p - Decrease Material Specular Green", &m.specular[1], &colorStep, 0),
    raise(plain, '{', shiftKey, "{ - Increase Material Specular Blue", &m.specular[2], &colorStep, 1),
    lower(plain, '[', keyOnly, "[ - Decrease Material Specular Blue", &m.specular[2], &colorStep, 0),
    raise(plain, '|', shiftKey, "| - Increase Material Shininess", &m.shininess, &shininessStep, 1000),
    lower(plain, '\\', keyOnly, "\\ - Decrease Material Shininess", &m.shininess, &shininessStep, 1),
    raise(plain, 'A', shiftKey, "a - Increase Material Emission Red", &m.emission[0], &colorStep, 1),
    lower(plain, 'a', keyOnly, "a - Decrease Material Emission Red", &m.emission[0], &colorStep, 0),
    raise(plain, 'S', shiftKey, "s - Increase Material Emission Green", &m.emission[1], &colorStep, 1),
    lower(plain, 's', keyOnly, "s - Decrease Material Emission Green", &m.emission[1], &colorStep, 0),
    raise(plain, 'D', shiftKey, "d - Increase Material Emission Blue", &m.emission[2], &colorStep, 1),
    lower(plain, 'd', keyOnly, "d - Decrease Material Emission Blue", &m.emission[2], &colorStep, 0),
    raise(plain, 'G', shiftKey, "g - Increase Background Color Red", &backgroundColor[0], &colorStep, 1),
    lower(plain, 'g', keyOnly, "g - Decrease Background Color Red", &backgroundColor[0], &colorStep, 0),
    raise(plain, 'H', shiftKey, "h - Increase Background Color Green", &backgroundColor[1], &colorStep, 1),
    lower(plain, 'h', keyOnly, "h - Decrease Background Color Green", &backgroundColor[1], &colorStep, 0),
    raise(plain, 'J', shiftKey, "j - Increase Background Color Blue", &backgroundColor[2], &colorStep, 1),
    lower(plain, 'j', keyOnly, "j - Decrease Background Color Blue", &backgroundColor[2], &colorStep, 0),
    lower(plain, '+', keyOnly, "+ - Zoom In", &cameraDistance, &distanceStep, 0.1f),
    raise(plain, '-', keyOnly, "- - Zoom Out", &cameraDistance, &distanceStep, 20),

    raise(ctrl, 'q', ctrlKey, "q - Increase Light Ambient Red", &l.ambient[0], &colorStep, 1),
    raise(ctrl, 'w', ctrlKey, "w - Increase Light Ambient Green", &l.ambient[1], &colorStep, 1),
    raise(ctrl, 'e', ctrlKey, "e - Increase Light Ambient Blue", &l.ambient[2], &colorStep, 1),
    raise(ctrl, 't', ctrlKey, "t - Increase Light Diffuse Red", &l.diffuse[0], &colorStep, 1),
    raise(ctrl, 'y', ctrlKey, "y - Increase Light Diffuse Green", &l.diffuse[1], &colorStep, 1),
    raise(ctrl, 'u', ctrlKey, "u - Increase Light Diffuse Blue", &l.diffuse[2], &colorStep, 1),
    raise(ctrl, 'a', ctrlKey, "a - Increase Light Specular Red", &l.specular[0], &colorStep, 1),
    raise(ctrl, 's', ctrlKey, "s - Increase Light Specular Green", &l.specular[1], &colorStep, 1),
    raise(ctrl, 'd', ctrlKey, "d - Increase Light Specular Blue", &l.specular[2], &colorStep, 1),
    turnUp(ctrl, 'v', ctrlKey, "v - Increase Light Vertical Angle", &spotPhi),
    turnUp(ctrl, 'b', ctrlKey, "b - Increase Light Horizontal Angle", &spotTheta),
    raise(ctrl, 'c', ctrlKey, "c - Increase Spot Cutoff", &l.spotCutoff, &angleStep, 180),
    raise(ctrl, 'x', ctrlKey, "x - Increase Spot Exponent", &l.spotExponent, &colorStep, 10),
    raise(ctrl, 'j', ctrlKey, "j - Increase Spot Attenuation Constant", &l.constantAttenuation, &colorStep, 20),
    raise(ctrl, 'k', ctrlKey, "k - Increase Spot Attenuation Linear", &l.linearAttenuation, &colorStep, 20),
    raise(ctrl, 'l', ctrlKey, "l - Increase Spot Attenuation Quadratic", &l.quadraticAttenuation, &colorStep, 20),
    lower(ctrl, 'm', ctrlKey, "m - Move Light In", &lightDistance, &distanceStep, 0.1f),
    raise(ctrl, 'n', ctrlKey, "n - Move Light Out", &lightDistance, &distanceStep, 20),

    lower(alt, 'q', altKey, "q - Decrease Light Ambient Red", &l.ambient[0], &colorStep, 0),
    lower(alt, 'w', altKey, "w - Decrease Light Ambient Green", &l.ambient[1], &colorStep, 0),
    lower(alt, 'e', altKey, "e - Decrease Light Ambient Blue", &l.ambient[2], &colorStep, 0),
    lower(alt, 't', altKey, "t - Decrease Light Diffuse Red", &l.diffuse[0], &colorStep, 0),
    lower(alt, 'y', altKey, "y - Decrease Light Diffuse Green", &l.diffuse[1], &colorStep, 0),
    lower(alt, 'u', altKey, "u - Decrease Light Diffuse Blue", &l.diffuse[2], &colorStep, 0),
    lower(alt, 'a', altKey, "a - Decrease Light Specular Red", &l.specular[0], &colorStep, 0),
    lower(alt, 's', altKey, "s - Decrease Light Specular Green", &l.specular[1], &colorStep, 0),
    lower(alt, 'd', altKey, "d - Decrease Light Specular Blue", &l.specular[2], &colorStep, 0),
    turnDown(alt, 'v', altKey, "v - Decrease Light Vertical Angle", &spotPhi),
    turnDown(alt, 'b', altKey, "b - Decrease Light Horizontal Angle", &spotTheta),
    lower(alt, 'c', altKey, "c - Decrease Spot Cutoff", &l.spotCutoff, &angleStep, 1),
    lower(alt, 'x', altKey, "x - Decrease Spot Exponent", &l.spotExponent, &colorStep, 0),
    lower(alt, 'j', altKey, "j - Decrease Spot Attenuation Constant", &l.constantAttenuation, &colorStep, 0),
    lower(alt, 'k', altKey, "k - Decrease Spot Attenuation Linear", &l.linearAttenuation, &colorStep, 0),
    lower(alt, 'l', altKey, "l - Decrease Spot Attenuation Quadratic", &l.quadraticAttenuation, &colorStep, 0),
};

// The camera and the light turn in opposite senses: Left lowers the camera's azimuth
// but raises the light's, Up lowers the camera's elevation but raises the light's.
const Binding specialRows[] = {
    tilt(GLUT_KEY_UP, "UP - Move Camera Up", -1),
    tilt(GLUT_KEY_DOWN, "DOWN - Move Camera Down", 1),
    turnDown(plain, GLUT_KEY_LEFT, keyOnly, "LEFT - Move Camera Left", &cameraTheta),
    turnUp(plain, GLUT_KEY_RIGHT, keyOnly, "RIGHT - Move Camera Right", &cameraTheta),
    command(GLUT_KEY_F1, keyOnly, "F1 - Save Image to VarnoltTGA.tga", Command::saveTga),
    command(GLUT_KEY_F2, keyOnly, "F2 - Save Image to VarnoltBMP.bmp", Command::saveBmp),
    command(GLUT_KEY_F7, keyOnly, "F7 - Print Ambient Color", Command::printSceneAmbient),
    command(GLUT_KEY_F8, keyOnly, "F8 - Print Background Color", Command::printBackground),
    command(GLUT_KEY_F9, keyOnly, "F9 - Print Material Settings", Command::printMaterial),
    command(GLUT_KEY_F10, keyOnly, "F10 - Print Light Settings", Command::printLight),
    command(GLUT_KEY_F3, moreKeys, "F3 - Explain the Colour Under the Pointer", Command::explainPixel),
    command(GLUT_KEY_F5, moreKeys, "F5 - Save Setup to VarnoltSetup.txt", Command::saveSetup),
    command(GLUT_KEY_F6, moreKeys, "F6 - Reload Setup from VarnoltSetup.txt", Command::reloadSetup),
    command(GLUT_KEY_F11, moreKeys, "F11 - Show or Hide the Readout", Command::toggleReadout),
    command(GLUT_KEY_F12, moreKeys, "F12 - Print the Setup as OpenGL Code", Command::printSetupCode),

    turnUp(ctrl, GLUT_KEY_UP, ctrlKey, "UP - Move Light Up", &lightPhi),
    turnDown(ctrl, GLUT_KEY_DOWN, ctrlKey, "DOWN - Move Light Down", &lightPhi),
    turnUp(ctrl, GLUT_KEY_LEFT, ctrlKey, "LEFT - Move Light Left", &lightTheta),
    turnDown(ctrl, GLUT_KEY_RIGHT, ctrlKey, "RIGHT - Move Light Right", &lightTheta),
    raise(ctrl, GLUT_KEY_F4, ctrlKey, "F4 - Increase Scene Ambient Red", &sceneAmbient[0], &colorStep, 1),
    raise(ctrl, GLUT_KEY_F5, ctrlKey, "F5 - Increase Scene Ambient Green", &sceneAmbient[1], &colorStep, 1),
    raise(ctrl, GLUT_KEY_F6, ctrlKey, "F6 - Increase Scene Ambient Blue", &sceneAmbient[2], &colorStep, 1),

    lower(alt, GLUT_KEY_F4, altKey, "F4 - Decrease Scene Ambient Red", &sceneAmbient[0], &colorStep, 0),
    lower(alt, GLUT_KEY_F5, altKey, "F5 - Decrease Scene Ambient Green", &sceneAmbient[1], &colorStep, 0),
    lower(alt, GLUT_KEY_F6, altKey, "F6 - Decrease Scene Ambient Blue", &sceneAmbient[2], &colorStep, 0),
};

// Serves the float values and the double angles alike. The step is taken to be positive, with the
// direction in sign, and at most 360, because a wrap is made only once.
template <typename T>
void stepAndLimit(T& v, float step, int sign, Limit limit, float bound)
{
    // In the variable's own type: a float colour steps in float arithmetic, a double
    // angle adds the float step in double.
    v = sign > 0 ? v + step : v - step;
    // Each case tests one side, so the row's limit has to match its sign.
    switch (limit) {
    case Limit::max:
        // The bound itself is allowed. Repeated steps of a fraction such as 0.1f gather rounding
        // error and can end a hair past it; the clamp then stores the exact bound.
        if (v > bound) v = bound;
        break;
    case Limit::min:
        if (v < bound) v = bound;
        break;
    case Limit::wrapUp:
        // With a step of 5, 358 becomes 363 and then 3. Exactly 360 stays 360 and is not turned
        // into 0, so both ends of the range can occur.
        if (v > 360) v -= 360;
        break;
    case Limit::wrapDown:
        // With a step of 5, 2 becomes -3 and then 357. A negative start, such as the -45 that
        // resetLight gives spotPhi, jumps to 310 on the first step down, the same direction as
        // -50; a step up leaves it negative at -40, since wrapUp tests only the upper end.
        if (v < 0) v += 360;
        break;
    }
}

}  // namespace

BindingTable keyboardBindings()
{
    // The count comes from the array itself, so a new row needs no other change. The table only
    // borrows the static rows: they last as long as the program and are not the caller's to free.
    return {keyboardRows, sizeof keyboardRows / sizeof keyboardRows[0]};
}

// Kept apart from the character keys because the toolkit's codes overlap: GLUT_KEY_LEFT is 100,
// which is also 'd'. A key must be looked up in the table for the callback that delivered it.
BindingTable specialBindings() { return {specialRows, sizeof specialRows / sizeof specialRows[0]}; }

const Binding* findBinding(BindingTable bindings, KeyTable table, int key)
{
    for (std::size_t i = 0; i < bindings.count; ++i) {
        // A reference, not a copy, so that the address returned below is that of the static row
        // and can be kept after the call, as lastChange does.
        const Binding& b = bindings.rows[i];
        if (b.table == table && b.key == key) return &b;
    }
    // A normal result, with no second try in the plain table: Ctrl with g finds nothing rather
    // than changing the background.
    return nullptr;
}

void applyBinding(const Binding& binding)
{
    // The maker functions set at most one of the two pointers. The step is read only inside these
    // branches, which is why a command row may leave it null.
    if (binding.value)
        stepAndLimit(*binding.value, *binding.step, binding.sign, binding.limit, binding.bound);
    else if (binding.angle)
        stepAndLimit(*binding.angle, *binding.step, binding.sign, binding.limit, binding.bound);
}
