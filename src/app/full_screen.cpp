// Full screen and back: the window manager's full screen where it has one, else the
// window laid over the screen; and the window's own place and size again after it.
#include "handlers.h"

#include "core/model/run.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>

namespace {

// Whether the window manager takes _NET_WM_STATE_FULLSCREEN, as the toolkit asks it
// to. Without one the toolkit lays the window over the screen itself, but moves it
// by its own offset from the corner, off the screen's top left: the viewer does so
// itself then, at the corner.
bool managerHasFullScreen()
{
    Display* display = glXGetCurrentDisplay();
    if (!display) return false;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullScreen == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullScreen;
    }
    if (data) XFree(data);
    return found;
}

}  // namespace

void enterFullScreen()
{
    FullScreen& full = viewerRun.fullScreen;
    if (full.on) return;
    full.x = glutGet(GLUT_WINDOW_X);
    full.y = glutGet(GLUT_WINDOW_Y);
    full.width = glutGet(GLUT_WINDOW_WIDTH);
    full.height = glutGet(GLUT_WINDOW_HEIGHT);
    full.on = true;
    if (managerHasFullScreen()) {
        glutFullScreen();
        return;
    }
    glutPositionWindow(0, 0);
    glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
}

void leaveFullScreen()
{
    FullScreen& full = viewerRun.fullScreen;
    if (!full.on) return;
    full.on = false;
    // The toolkit leaves its full screen at a new place or size: both are given, since
    // it brings back neither without a window manager.
    glutPositionWindow(full.x, full.y);
    glutReshapeWindow(full.width, full.height);
}
