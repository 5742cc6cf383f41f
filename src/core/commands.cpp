#include "commands.h"

#include "materials.h"

#include <cstring>

LastChange lastChange = {ChangeKind::none, nullptr, 0};
int dragging = 0;
int lastMouseX = 0, lastMouseY = 0;

// A row that edits a value, applied; the one-off commands change nothing.
static void applyAndNote(const Binding& b)
{
    applyBinding(viewer, b);
    if (b.edit) lastChange = {ChangeKind::binding, &b, 0};
}

void keyboardCommand(unsigned char key, int modifiers)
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
    if (button == toolkitLeftButton && state == toolkitButtonDown) {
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
    viewer.cameraTheta += dx;
    if (viewer.cameraTheta > 360) viewer.cameraTheta -= 360;
    if (viewer.cameraTheta < 0) viewer.cameraTheta += 360;
    lastMouseX = x;

    const int dy = (y - lastMouseY) / 2;
    viewer.cameraPhi += dy;
    if (viewer.cameraPhi < -90) viewer.cameraPhi = -90;
    if (viewer.cameraPhi > 90) viewer.cameraPhi = 90;
    lastMouseY = y;
    if (dx != 0 || dy != 0) lastChange = {ChangeKind::cameraDrag, nullptr, 0};
    return true;
}

void resetLight(ViewerState& state)
{
    state.light0 = startupState.light0;
    state.lightTheta = startupState.lightTheta;
    state.lightPhi = startupState.lightPhi;
    state.spotTheta = startupState.spotTheta;
    state.spotPhi = startupState.spotPhi;
    state.lightDistance = startupState.lightDistance;
    state.localViewer = startupState.localViewer;
    state.twoSidedLighting = startupState.twoSidedLighting;
    std::memcpy(state.sceneAmbient, startupState.sceneAmbient, sizeof state.sceneAmbient);
}

void menuChoice(int value)
{
    switch (value) {
    case menuRedPlastic:
        copyMaterial(viewer.currentMaterial, redPlastic);
        break;
    case menuResetLight:
        resetLight(viewer);
        break;
    case menuBrass:
        copyMaterial(viewer.currentMaterial, brass);
        break;
    case menuFlatShading:
        viewer.shadeModel = ShadeModel::flat;
        break;
    case menuSmoothShading:
        viewer.shadeModel = ShadeModel::smooth;
        break;
    case menuLocalViewer:
    case menuInfiniteViewer:
        viewer.localViewer = value == menuLocalViewer;
        break;
    case menuTwoSidedLighting:
    case menuOneSidedLighting:
        viewer.twoSidedLighting = value == menuTwoSidedLighting;
        break;
    case menuPositionalLight:
    case menuDirectionalLight:
        viewer.light0.position[3] = value == menuPositionalLight ? 1 : 0;
        break;
    default: {
        const MaterialTable library = materialLibrary();
        if (value < menuFirstMaterial || value >= menuFirstMaterial + static_cast<int>(library.count)) return;
        copyMaterial(viewer.currentMaterial, library.rows[value - menuFirstMaterial].material);
        break;
    }
    }
    lastChange = {ChangeKind::menu, nullptr, value};
}
