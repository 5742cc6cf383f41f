// The setup keys' side of the toolkit and OpenGL: the window's size, and the state
// that OpenGL holds apart from what each frame sends.
#include "setup_file.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Carries the viewer state between the running program, the setup file, the window and OpenGL.
// keepStartupSetup must run before the first reload: reloadSetup reads over the copy kept here, so
// a name the file leaves out goes back to its start-up value, not to the latest edit.
static SetupStruct startup;

void keepStartupSetup()
{
    loadStartupRecords();
    startup = currentSetup(windowWidth, windowHeight);
}

const SetupStruct& startupSetup() { return startup; }

void sendSetupState()
{
    glClearColor(backgroundColor[0], backgroundColor[1], backgroundColor[2], backgroundColor[3]);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glShadeModel(shadeModel);
}

void saveSetup()
{
    const SetupStruct setup = currentSetup(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    if (!writeSetupFile(setupFileName, setup))
        std::fprintf(stderr, "could not save %s: %s\n", setupFileName, std::strerror(errno));
}

bool reloadSetup()
{
    SetupStruct setup;
    std::string message;
    // The file is read into a local, so a refused one returns before the state, OpenGL or the
    // window is touched.
    if (!readSetupFile(setupFileName, startup, setup, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return false;
    }
    applySetup(setup);
    sendSetupState();
    if (setup.windowWidth != glutGet(GLUT_WINDOW_WIDTH) || setup.windowHeight != glutGet(GLUT_WINDOW_HEIGHT))
        glutReshapeWindow(setup.windowWidth, setup.windowHeight);
    return true;
}
