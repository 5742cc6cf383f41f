// F5 and F6: the setup file of the working directory, and the window's size.
#include "handlers.h"

#include "core/model/commands.h"
#include "core/setup/setup_file.h"
#include "files/save_error.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdio>
#include <string>

void reportSaveFailure(const char* fileName, int error)
{
    const std::string text = std::string("could not save ") + fileName + ": " + saveFailureReason(fileName, error);
    std::fprintf(stderr, "tavrosk: %s\n", text.c_str());
    noteSave(text);
}

void saveSetup()
{
    if (writeSetupFile(setupFileName, viewer))
        noteSave(std::string("Saved ") + setupFileName);
    else
        reportSaveFailure(setupFileName, errno);
}

bool reloadSetup(ViewerState& state)
{
    ViewerState setup;
    std::string message;
    if (!readSetupFile(setupFileName, startupState, setup, message)) {
        std::fprintf(stderr, "tavrosk: %s\n", message.c_str());
        return false;
    }
    state = setup;
    if (setup.windowWidth != glutGet(GLUT_WINDOW_WIDTH) || setup.windowHeight != glutGet(GLUT_WINDOW_HEIGHT))
        glutReshapeWindow(setup.windowWidth, setup.windowHeight);
    return true;
}
