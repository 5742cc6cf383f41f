// Full screen and back: the toolkit's full screen, and the window's own place and size
// again after it.
#include "handlers.h"

#include "core/model/run.h"

#include <GL/freeglut.h>

void enterFullScreen()
{
    ViewerRun& run = viewerRun;
    if (run.fullScreen.on) return;
    run.fullScreen.x = glutGet(GLUT_WINDOW_X);
    run.fullScreen.y = glutGet(GLUT_WINDOW_Y);
    run.fullScreen.width = glutGet(GLUT_WINDOW_WIDTH);
    run.fullScreen.height = glutGet(GLUT_WINDOW_HEIGHT);
    run.fullScreen.on = true;
    glutFullScreen();
}

void leaveFullScreen()
{
    ViewerRun& run = viewerRun;
    if (!run.fullScreen.on) return;
    run.fullScreen.on = false;
    // The toolkit leaves full screen at a new size or place: both are given, since
    // without a window manager it brings back neither.
    glutPositionWindow(run.fullScreen.x, run.fullScreen.y);
    glutReshapeWindow(run.fullScreen.width, run.fullScreen.height);
}
