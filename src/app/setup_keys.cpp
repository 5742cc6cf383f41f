// F5 and F6: the setup file of the working directory, and the window's size.
#include "handlers.h"

#include "core/model/commands.h"
#include "core/setup/setup_file.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "files/save_error.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <optional>
#include <string>

void reportSaveFailure(const char* fileName, int error)
{
    const Failure failure = saveFailure(fileName, error);
    printFailure(failure);
    noteSave(oneLine(failure.message));
}

void saveSetup()
{
    // errno is taken straight after the failed write, before another call can change it.
    if (writeSetupFile(systemFiles, setupFileName, viewer))
        noteSave(std::string("Saved ") + setupFileName);
    else
        reportSaveFailure(setupFileName, errno);
}

bool reloadSetup(ViewerState& state)
{
    ViewerState setup;
    // The file is read into a local setup, so a failure returns with the caller's state untouched.
    if (const std::optional<Failure> failure = readSetupFile(systemFiles, setupFileName, startupState, setup)) {
        printFailure(*failure);
        return false;
    }
    state = setup;
    // An equal size needs no request. freeglut carries a reshape out later, from its event loop,
    // when the state already holds the new size.
    if (setup.windowWidth != glutGet(GLUT_WINDOW_WIDTH) || setup.windowHeight != glutGet(GLUT_WINDOW_HEIGHT))
        glutReshapeWindow(setup.windowWidth, setup.windowHeight);
    return true;
}
