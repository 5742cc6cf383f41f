#include "commands.h"

#include "scene_params.h"

#include <GL/freeglut.h>

#include <initializer_list>

LastChange lastChange = {ChangeKind::none, nullptr, 0};

// A row that edits a variable, applied; the one-off commands change nothing.
static void applyAndNote(const Binding& b)
{
    applyBinding(b);
    if (b.value || b.angle) lastChange = {ChangeKind::binding, &b, 0};
}

bool keyboardCommand(unsigned char key, int modifiers)
{
    const KeyTable table = selectKeyTable(modifiers);
    int letter = key;
    // With Ctrl the toolkit delivers a letter as its control code (1 for a ... 26
    // for z); adding 96 in 8 bits gives the letter back.
    if (table == KeyTable::ctrl) letter = static_cast<unsigned char>(key + 96);
    // Alt with Shift is the plain table, so a capital letter with Alt alone comes from
    // Caps Lock: the key pressed is the small letter.
    if (table == KeyTable::alt && key >= 'A' && key <= 'Z') letter = key - 'A' + 'a';
    if (const Binding* b = findBinding(keyboardBindings(), table, letter)) applyAndNote(*b);
    return table != KeyTable::alt;
}

Command specialKeyCommand(int key, int modifiers)
{
    const Binding* b = findBinding(specialBindings(), selectKeyTable(modifiers), key);
    if (!b) return Command::none;
    applyAndNote(*b);
    return b->command;
}

void mouseButtonCommand(int button, int state, int x, int y)
{
    if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
        dragging = 1;
        lastMouseX = x;
        lastMouseY = y;
    } else {
        dragging = 0;
    }
}

bool mouseMotionCommand(int x, int y)
{
    if (dragging != 1) return false;
    // Half a degree a pixel; integer division drops the odd half pixel, and the new
    // position is always taken, so a drag of one-pixel steps never turns.
    const int dx = (x - lastMouseX) / 2;
    cameraTheta += dx;
    if (cameraTheta > 360) cameraTheta -= 360;
    if (cameraTheta < 0) cameraTheta += 360;
    lastMouseX = x;

    const int dy = (y - lastMouseY) / 2;
    cameraPhi += dy;
    if (cameraPhi < -90) cameraPhi = -90;
    if (cameraPhi > 90) cameraPhi = 90;
    lastMouseY = y;
    if (dx != 0 || dy != 0) lastChange = {ChangeKind::cameraDrag, nullptr, 0};
    return true;
}

void resetLight()
{
    copyLight(light0, light0Default);
    lightTheta = 45;
    lightPhi = 45;
    spotTheta = 225;
    spotPhi = -45;
    lightDistance = 1;
    sceneAmbient[0] = sceneAmbient[1] = sceneAmbient[2] = 0.2f;
    sceneAmbient[3] = 1;
}

MenuEffect menuChoice(int value)
{
    for (int changing : {menuRedPlastic, menuResetLight, menuBrass, menuFlatShading, menuSmoothShading})
        if (value == changing) lastChange = {ChangeKind::menu, nullptr, value};
    switch (value) {
    case menuRedPlastic:
        copyMaterial(currentMaterial, redPlastic);
        return MenuEffect::none;
    case menuResetLight:
        resetLight();
        return MenuEffect::sendSceneAmbient;
    case menuBrass:
        copyMaterial(currentMaterial, brass);
        return MenuEffect::none;
    case menuFlatShading:
        shadeModel = GL_FLAT;
        return MenuEffect::flatShading;
    case menuSmoothShading:
        shadeModel = GL_SMOOTH;
        return MenuEffect::smoothShading;
    case menuQuit:
        return MenuEffect::quit;
    default:
        return MenuEffect::none;
    }
}
