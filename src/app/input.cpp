// The display, reshape, keyboard, special-key and mouse callbacks.
#include "handlers.h"

#include "core/commands.h"
#include "core/readout.h"
#include "core/report.h"
#include "core/setup_code.h"
#include "files/save_error.h"
#include "gl/capture.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>

#include <cerrno>
#include <cstdio>

// The core reads the toolkit's codes under names of its own.
static_assert(shiftModifier == GLUT_ACTIVE_SHIFT && ctrlModifier == GLUT_ACTIVE_CTRL &&
                  altModifier == GLUT_ACTIVE_ALT,
              "modifier bits");
static_assert(specialF1 == GLUT_KEY_F1 && specialF12 == GLUT_KEY_F12 && specialLeft == GLUT_KEY_LEFT &&
                  specialUp == GLUT_KEY_UP && specialRight == GLUT_KEY_RIGHT && specialDown == GLUT_KEY_DOWN,
              "special-key codes");
static_assert(toolkitLeftButton == GLUT_LEFT_BUTTON && toolkitButtonDown == GLUT_DOWN, "mouse codes");

void display()
{
    drawFrame();
    glutSwapBuffers();
}

void reshape(int width, int height)
{
    setProjection(width, height);
    // What F5 saves: the size the window has, as the toolkit reports it.
    viewer.windowWidth = width;
    viewer.windowHeight = height > 0 ? height : 1;
}

void keyboardInput(unsigned char key, int modifiers)
{
    keyboardCommand(key, modifiers);
    glutPostRedisplay();
}

// The modifiers of the key event being handled, as the person holds them. The toolkit
// reads Shift, Ctrl and Alt from the event but folds a locked Caps Lock into Shift, so
// when it reports Shift the X server is asked, through the toolkit's own display,
// whether Caps Lock is locked and whether a Shift key is down. The server answers with
// its state now, not at the key press, so Ctrl and Alt stay the toolkit's.
static int modifiersHeld()
{
    const int toolkit = glutGetModifiers();
    bool capsLocked = false, shiftKeyDown = false;
    Display* display = glXGetCurrentDisplay();
    XkbStateRec state;
    if ((toolkit & GLUT_ACTIVE_SHIFT) && display &&
        XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
        capsLocked = state.locked_mods & LockMask;
        shiftKeyDown = (state.base_mods | state.latched_mods) & ShiftMask;
    }
    return heldModifiers(toolkit, capsLocked, shiftKeyDown);
}

void keyboard(unsigned char key, int, int) { keyboardInput(key, modifiersHeld()); }

bool saveFrame(bool (*writer)(const char*), const char* fileName)
{
    drawFrame();
    if (writer(fileName)) return true;
    std::fprintf(stderr, "could not save %s: %s\n", fileName, saveFailureReason(fileName, errno).c_str());
    return false;
}

void runCommand(Command command, int x, int y)
{
    switch (command) {
    case Command::none:
        break;
    case Command::saveTga:
        saveFrame(saveTGA, "VarnoltTGA.tga");
        break;
    case Command::saveBmp:
        saveFrame(saveBMP, "VarnoltBMP.bmp");
        break;
    case Command::savePng:
        saveFrame(savePNG, "VarnoltPNG.png");
        break;
    case Command::printSceneAmbient:
        printSceneAmbient();
        break;
    case Command::printBackground:
        printBackground();
        break;
    case Command::printMaterial:
        printMaterial();
        break;
    case Command::printLight:
        printLight();
        break;
    case Command::saveSetup:
        saveSetup();
        break;
    case Command::reloadSetup:
        if (reloadSetup()) lastChange = {ChangeKind::setupReloaded, nullptr, 0};
        break;
    case Command::explainPixel:
        printPixelTerms(x, y);
        break;
    case Command::toggleReadout:
        readoutShown = !readoutShown;
        break;
    case Command::printSetupCode:
        printSetupCode();
        break;
    }
}

void specialKeyInput(int key, int modifiers, int x, int y)
{
    runCommand(specialKeyCommand(key, modifiers), x, y);
    glutPostRedisplay();
}

void specialKeys(int key, int x, int y) { specialKeyInput(key, modifiersHeld(), x, y); }

void mouseButton(int button, int state, int x, int y) { mouseButtonCommand(button, state, x, y); }

void mouseMotion(int x, int y)
{
    if (mouseMotionCommand(x, y)) glutPostRedisplay();
}
