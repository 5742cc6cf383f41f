// The display, reshape, keyboard, special-key and mouse callbacks.
#include "handlers.h"

#include "core/model/commands.h"
#include "core/model/history.h"
#include "core/model/run.h"
#include "core/setup/typed_keys.h"
#include "core/text/report.h"
#include "core/text/setup_code.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "gl/capture.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/press_target.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

// The core reads the toolkit's codes under names of its own.
static_assert(shiftModifier == GLUT_ACTIVE_SHIFT && ctrlModifier == GLUT_ACTIVE_CTRL &&
                  altModifier == GLUT_ACTIVE_ALT,
              "modifier bits");
static_assert(specialF1 == GLUT_KEY_F1 && specialF12 == GLUT_KEY_F12 && specialLeft == GLUT_KEY_LEFT &&
                  specialUp == GLUT_KEY_UP && specialRight == GLUT_KEY_RIGHT && specialDown == GLUT_KEY_DOWN &&
                  specialPageUp == GLUT_KEY_PAGE_UP && specialPageDown == GLUT_KEY_PAGE_DOWN &&
                  specialHome == GLUT_KEY_HOME && specialEnd == GLUT_KEY_END && specialInsert == GLUT_KEY_INSERT,
              "special-key codes");
static_assert(toolkitLeftButton == GLUT_LEFT_BUTTON && toolkitButtonDown == GLUT_DOWN, "mouse codes");

// Mesa's software renderer takes a window's new size only when it next validates the
// drawable, after a buffer swap: a frame drawn after a resize but before that, when
// the window was made current again since the last swap (a menu's window drew in
// between), goes into a buffer of the old size and leaves the rest of the window as
// it was. The first frame after a resize is drawn twice, the second at the new size.
static bool resizedSinceFrame = false;

// A frame for which memory ran out is left as far as it got, with one line; the next
// frame, at a smaller size say, may fare better.
static bool drawWholeFrame()
{
    try {
        drawFrame();
        return true;
    } catch (const std::bad_alloc&) {
        printFailure({"out of memory: the frame was left unfinished"});
        return false;
    }
}

void display()
{
    followPin();
    markMenus();
    if (!drawWholeFrame()) return;
    glutSwapBuffers();
    if (!resizedSinceFrame) return;
    resizedSinceFrame = false;
    if (drawWholeFrame()) glutSwapBuffers();
}

// Whether the window has this size at the X server now. A size given since the one
// being handled (a person's resize, a window manager's) stands, and has a reshape of
// its own to come: a shrink asked for the older size would come after it and
// override it.
static bool windowStillHas(int width, int height)
{
    Display* display = glXGetCurrentDisplay();
    Window root;
    int x, y;
    unsigned w = 0, h = 0, border, depth;
    if (!display || !XGetGeometry(display, glXGetCurrentDrawable(), &root, &x, &y, &w, &h, &border, &depth))
        return true;
    return int(w) == width && int(h) == height;
}

void reshape(int width, int height)
{
    resizedSinceFrame = true;
    setProjection(width, height);
    // What F5 saves: the size the window has, as the toolkit reports it, but never
    // more than OpenGL draws whole and a setup may hold; a larger window is asked to
    // shrink to that.
    const int limit = static_cast<int>(parameter(ParameterId::windowSize).max);
    const int keptWidth = std::min(width, limit), keptHeight = std::clamp(height, 1, limit);
    if ((width > limit || height > limit) && windowStillHas(width, height)) glutReshapeWindow(keptWidth, keptHeight);
    // A size that the state did not ask for (a person, the window manager) holds for
    // the undo steps too, so that undoing an edit does not resize the window.
    if (keptWidth != viewer.windowWidth || keptHeight != viewer.windowHeight) keepWindowSize(keptWidth, keptHeight);
    viewer.windowWidth = keptWidth;
    viewer.windowHeight = keptHeight;
}

// After an undo or redo: the window takes the size of the state restored, where that
// changed it (the undo of a reload).
static void followWindowSize(int width, int height)
{
    if (viewer.windowWidth != width || viewer.windowHeight != height)
        glutReshapeWindow(viewer.windowWidth, viewer.windowHeight);
}

// While the typed line is open, every key goes to it.
void keyboardInput(unsigned char key, int modifiers)
{
    const int width = viewer.windowWidth, height = viewer.windowHeight;
    if (viewerRun.typedLine.open ? typedLineKey(key, modifiers) : keyboardCommand(key, modifiers) != Command::none)
        followWindowSize(width, height);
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

// The frame a capture saves, drawn anew: false, with the failure said, where it could
// not be drawn. The pin followed should no frame have come since it changed; what
// OpenGL flagged in earlier frames is theirs.
static bool drawFrameToSave(const char* fileName)
{
    followPin();
    openGLTrouble();
    try {
        drawFrame();
    } catch (const std::bad_alloc&) {
        reportSaveFailure(fileName, ENOMEM);
        return false;
    }
    return true;
}

bool saveFrame(CaptureWriter writer, const char* fileName)
{
    return drawFrameToSave(fileName) && saveDrawnFrame(writer, fileName);
}

// "Saved VarnoltTGA.tga (500 x 500)", at the viewport's size.
static void noteSavedPicture(const std::string& fileName)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    noteSave("Saved " + fileName + " (" + std::to_string(viewport[2]) + " x " + std::to_string(viewport[3]) + ")");
}

// A frame that OpenGL flagged may lack its depth buffer or its pixels, and is no
// picture to keep: one line says so.
static bool frameUnflagged(const std::string& fileName)
{
    const std::string trouble = openGLTrouble();
    if (trouble.empty()) return true;
    const Failure failure = {"could not save " + fileName + ": " + trouble + " drawing the frame"};
    printFailure(failure);
    noteSave(oneLine(failure.message));
    return false;
}

bool saveDrawnFrame(CaptureWriter writer, const char* fileName)
{
    if (!frameUnflagged(fileName)) return false;
    if (writer(systemFiles, fileName)) {
        noteSavedPicture(fileName);
        return true;
    }
    reportSaveFailure(fileName, errno);
    return false;
}

// Shift+F4: the frame as a new picture under the first free VarnoltPNG-001.png, -002, ...
static void saveNumberedFrame()
{
    const char* const first = "VarnoltPNG-001.png";
    if (!drawFrameToSave(first) || !frameUnflagged(first)) return;
    std::string saved;
    if (saveNumberedPNG(systemFiles, "VarnoltPNG-", ".png", saved))
        noteSavedPicture(saved);
    else
        reportSaveFailure(first, errno);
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
        change({ChangeKind::setupReloaded, nullptr, 0}, reloadSetup);
        break;
    case Command::undo:
    case Command::redo:
    case Command::typeLine:
        break;
    case Command::explainPixel: {
        // Nothing when the pointer is outside the window.
        PixelTerms terms;
        if (explainPixel(x, y, terms)) {
            printPixelTerms(terms);
            pinExplained(terms);
        }
        break;
    }
    case Command::toggleReadout:
        switchReadout();
        break;
    case Command::printSetupCode:
        printSetupCode();
        break;
    case Command::saveNumberedPng:
        saveNumberedFrame();
        break;
    case Command::fullScreen:
        enterFullScreen();
        break;
    case Command::leaveFullScreen:
        leaveFullScreen();
        break;
    case Command::nextSetup:
        stepFolderSetup(1);
        break;
    case Command::previousSetup:
        stepFolderSetup(-1);
        break;
    }
}

void specialKeyInput(int key, int modifiers, int x, int y)
{
    runCommand(viewerRun.typedLine.open ? typedLineSpecialKey(key, modifiers) : specialKeyCommand(key, modifiers), x,
               y);
    glutPostRedisplay();
}

void specialKeys(int key, int x, int y) { specialKeyInput(key, modifiersHeld(), x, y); }

void mouseButton(int button, int state, int x, int y)
{
    const bool press = button == GLUT_LEFT_BUTTON && state == GLUT_DOWN;
    const MouseAnswer answer = mouseButtonCommand(button, state, x, y, press ? pressTargetAt(x, y) : PressTarget{});
    if (answer.clickedRow) openTypedLineAt(*answer.clickedRow, answer.clickedPart);
    if (answer.redisplay) glutPostRedisplay();
}

void mouseMotion(int x, int y)
{
    if (mouseMotionCommand(x, y)) glutPostRedisplay();
}

// The toolkit's cursor for what a press there would drag: a value, the light's marker,
// or the window's own elsewhere. Set only when it changes; it asks for no frame.
void passiveMotion(int x, int y)
{
    static int shown = GLUT_CURSOR_INHERIT;
    const PressOn on = pressTargetAt(x, y).on;
    const int cursor = on == PressOn::value         ? GLUT_CURSOR_LEFT_RIGHT
                       : on == PressOn::lightMarker ? GLUT_CURSOR_CROSSHAIR
                                                    : GLUT_CURSOR_INHERIT;
    if (cursor == shown) return;
    glutSetCursor(cursor);
    shown = cursor;
}
