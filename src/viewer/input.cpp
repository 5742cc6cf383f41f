// The keyboard, special-key and mouse callbacks.
#include "commands.h"
#include "handlers.h"
#include "pixel_terms.h"
#include "readout.h"
#include "report.h"
#include "scene_params.h"
#include "setup_file.h"
#include "setup_code.h"

#include "image/capture.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

void keyboardInput(unsigned char key, int modifiers)
{
    if (keyboardCommand(key, modifiers))
        glClearColor(backgroundColor[0], backgroundColor[1], backgroundColor[2],
                     backgroundColor[3]);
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

static void save(bool (*writer)(const char*), const char* fileName)
{
    drawFrame();
    if (!writer(fileName))
        std::fprintf(stderr, "could not save %s: %s\n", fileName, std::strerror(errno));
}

void runCommand(Command command, int x, int y)
{
    switch (command) {
    case Command::none:
        break;
    case Command::saveTga:
        save(saveTGA, "VarnoltTGA.tga");
        break;
    case Command::saveBmp:
        save(saveBMP, "VarnoltBMP.bmp");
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
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glutPostRedisplay();
}

void specialKeys(int key, int x, int y) { specialKeyInput(key, modifiersHeld(), x, y); }

void mouseButton(int button, int state, int x, int y)
{
    mouseButtonCommand(button, state, x, y);
}

void mouseMotion(int x, int y)
{
    if (mouseMotionCommand(x, y)) glutPostRedisplay();
}
