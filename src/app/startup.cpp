#include "startup.h"

#include "handlers.h"
#include "menu_windows.h"

#include "app/command_line.h"
#include "core/setup/setup_file.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "gl/capture.h"
#include "gl/scene.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// The toolkit's own complaints ("failed to open display") are failures like the
// program's own.
static void toolkitWarning(const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text(length > 0 ? length : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    // A few of them end in a newline of their own, which the line has already.
    while (!text.empty() && text.back() == '\n') text.pop_back();
    printFailure({text});
}

// The toolkit goes on after a handler of its errors returns, into what the error
// forbids, so this one ends the program there, with the status the toolkit's own
// would.
static void toolkitError(const char* format, va_list arguments)
{
    toolkitWarning(format, arguments);
    std::exit(1);
}

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// Mesa unloads its driver as the process ends, and what the driver's globals held
// then looks leaked from a module that is gone. A sanitizer build looks for leaks
// before that: when the window closes, before the toolkit lets go of the display,
// or on Quit, from an exit handler that runs before Mesa's (they run last registered
// first).
static void checkLeaksBeforeMesaUnloads() { __lsan_do_leak_check(); }
#endif

// --save-image: the file and its writer. The toolkit reshapes a new window before
// its first display, so the first frame is drawn at the window's size.
static const char* imageFile = nullptr;
static CaptureWriter imageWriter = nullptr;
// The exit status once the toolkit's loop has returned: the save's, or 0.
static int loopStatus = 0;

static void saveFirstFrame()
{
    loopStatus = saveFrame(imageWriter, imageFile) ? 0 : 1;
    glutLeaveMainLoop();
}

static CaptureWriter writerFor(ImageFormat format)
{
    switch (format) {
    case ImageFormat::tga:
        return saveTGA;
    case ImageFormat::bmp:
        return saveBMP;
    case ImageFormat::png:
        return savePNG;
    case ImageFormat::none:
        break;
    }
    return nullptr;
}

int runViewer(int argc, char** argv)
{
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.action != CommandLineAction::run) return answerCommandLine(commandLine);
    // A setup file is read whole before the display is opened: a fault ends the
    // program before any window shows.
    ViewerState setup = startupState;
    if (commandLine.setupFile) {
        if (const std::optional<Failure> failure =
                readSetupFile(systemFiles, commandLine.setupFile, startupState, setup)) {
            printFailure(*failure);
            return 2;
        }
    }
    // The window's size and place are defaults set before glutInit, so that the
    // toolkit's -geometry option, which glutInit reads, overrides them. A -geometry
    // without a size gets the default one written in.
    static std::string geometry;
    if (commandLine.geometry > 0) {
        completeGeometry(argv[commandLine.geometry], setup.windowWidth, setup.windowHeight, geometry);
        argv[commandLine.geometry] = geometry.data();
    }
    glutInitErrorFunc(toolkitError);
    glutInitWarningFunc(toolkitWarning);
    glutInitWindowPosition(50, 50);
    glutInitWindowSize(setup.windowWidth, setup.windowHeight);
    // The toolkit sees the words before a "--" only.
    int toolkitArgc = commandLine.toolkitArgc;
    glutInit(&toolkitArgc, argv);
    // The loop returns here when the window closes, or once the frame to save is
    // saved, so that the program ends in this function, the window already gone.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    const int window = glutCreateWindow("Tavrosk");
    viewer = setup;
    // The size asked for, -geometry's where it gave one; reshape brings a window larger
    // than a setup may hold down to that.
    viewer.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    viewer.windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    initializeScene();
    buildMenus();
    tendMenuWindows(window);
    // No idle or timer callback: the viewer draws only when asked, so it costs
    // nothing while the student reads the picture.
    imageFile = commandLine.saveImage;
    imageWriter = writerFor(commandLine.saveFormat);
    glutDisplayFunc(imageFile ? saveFirstFrame : display);
    glutReshapeFunc(reshape);
    glutSpecialFunc(specialKeys);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouseButton);
    glutMotionFunc(mouseMotion);
#if defined(__SANITIZE_ADDRESS__)
    std::atexit(checkLeaksBeforeMesaUnloads);
    glutCloseFunc(checkLeaksBeforeMesaUnloads);
#endif
    glutMainLoop();
    return loopStatus;
}
