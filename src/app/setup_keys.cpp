// F5 and F6: the setup file of the working directory, and the window's size.
#include "handlers.h"

#include "core/setup_file.h"
#include "files/save_error.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdio>

void saveSetup()
{
    if (!writeSetupFile(setupFileName, viewer))
        std::fprintf(stderr, "could not save %s: %s\n", setupFileName,
                     saveFailureReason(setupFileName, errno).c_str());
}

bool reloadSetup()
{
    ViewerState setup;
    std::string message;
    if (!readSetupFile(setupFileName, startupState, setup, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return false;
    }
    viewer = setup;
    if (setup.windowWidth != glutGet(GLUT_WINDOW_WIDTH) || setup.windowHeight != glutGet(GLUT_WINDOW_HEIGHT))
        glutReshapeWindow(setup.windowWidth, setup.windowHeight);
    return true;
}
