#include "startup.h"

#include "deadline.h"
#include "handlers.h"
#include "menu_windows.h"

#include "app/command_line.h"
#include "core/model/parameters.h"
#include "core/model/run.h"
#include "core/setup/setup_file.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "gl/capture.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/scene.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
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
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

// Mesa unloads its driver as the process ends, and what the driver's globals held
// then looks leaked from a module that is gone. A sanitizer build looks for leaks
// before that: when the window closes, before the toolkit lets go of the display,
// or on Quit, from an exit handler that runs before Mesa's (they run last registered
// first). The C library keeps the last failure of a dlopen (Mesa's search for its
// driver leaves one) where only the thread's local storage points, which the check
// does not read, until a later dl call, which a --save-image refused as too large
// never makes: the first dlerror takes it, the second frees it.
static void checkLeaksBeforeMesaUnloads()
{
    dlerror();
    dlerror();
    __lsan_do_leak_check();
}
#endif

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

// --save-image waits at most this long for the window system, from start-up to the
// picture buffer made, whatever the window system does: 10 seconds, or as many as
// TAVROSK_SAVE_TIMEOUT says (1 to 3600), for a caller that would know sooner or wait
// longer. Then the drawing has a bound of its own, since a large picture (15360 by
// 8640, split view, mesh detail 8) takes llvmpipe longer than the window system's
// bound, and a drawing is no window system that does not answer.
constexpr int frameDeadlineSeconds = 10, longestFrameDeadline = 3600;
constexpr const char* frameDeadlineVariable = "TAVROSK_SAVE_TIMEOUT";
constexpr int drawingDeadlineSeconds = 300;

// The deadline's seconds; none for a value that is not a whole number in range.
static std::optional<int> frameDeadline()
{
    const char* text = std::getenv(frameDeadlineVariable);
    if (!text) return frameDeadlineSeconds;
    long seconds = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || seconds > longestFrameDeadline) return std::nullopt;
        seconds = seconds * 10 + (*c - '0');
    }
    if (*text == '\0' || seconds < 1 || seconds > longestFrameDeadline) return std::nullopt;
    return static_cast<int>(seconds);
}

// --save-image: the frame drawn into a picture buffer of the window's size times the
// scale and saved from there, so that neither the window's place on the screen nor
// the toolkit's display callback, which a covered window never gets, matters. Answers
// the exit status: 0 once saved, 1 when the picture cannot be made or saved, 2 when
// it would be larger than OpenGL draws.
static int saveImage(const CommandLine& commandLine)
{
    // The size that the toolkit's first reshape would give the frame.
    reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    const int scale = commandLine.scale;
    const int width = viewer.windowWidth * scale, height = viewer.windowHeight * scale;
    const PictureLimits limits = pictureLimits();
    if (width > limits.width || height > limits.height) {
        printFailure({"--scale " + std::to_string(scale) + " makes a picture of " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels, larger than OpenGL draws here (" + limits.text + ")"});
        return 2;
    }
    if (const std::optional<Failure> failure = openPictureBuffer(width, height)) {
        printFailure(*failure);
        return 1;
    }
    moveDeadline(drawingDeadlineSeconds, {"--save-image: the picture took longer than " +
                                          std::to_string(drawingDeadlineSeconds) + " seconds to draw"});
    // The pin of the setup it starts from, found as the display callback finds it: at
    // the window's own size, so that the panel gives F3's account of the window's pixel
    // at any scale.
    setProjection(viewer.windowWidth, viewer.windowHeight);
    followPin();
    viewerRun.drawScale = scale;
    setProjection(width, height);
    try {
        drawFrame();
    } catch (const std::bad_alloc&) {
        endDeadline();
        reportSaveFailure(commandLine.saveImage, ENOMEM);
        return 1;
    }
    glFinish();
    // The rest is the file system's, whose failures have lines of their own.
    endDeadline();
    return saveDrawnFrame(writerFor(commandLine.saveFormat), commandLine.saveImage) ? 0 : 1;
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
        const char* given = argv[commandLine.geometry];
        completeGeometry(given, setup.windowWidth, setup.windowHeight, geometry);
        argv[commandLine.geometry] = geometry.data();
        // A side larger than the viewer keeps opens as asked and is shrunk as a window
        // made larger later is, which this says at the start.
        const int limit = static_cast<int>(parameter(ParameterId::windowSize).max);
        int width = 0, height = 0;
        if (std::sscanf(geometry.c_str(), "%dx%d", &width, &height) == 2 && (width > limit || height > limit))
            printFailure({"-geometry " + std::string(given) + ": a side is at most " + std::to_string(limit) +
                          " pixels, the most OpenGL draws here, so the window is " +
                          std::to_string(std::min(width, limit)) + " x " + std::to_string(std::min(height, limit))});
    }
    if (commandLine.saveImage) {
        const std::optional<int> seconds = frameDeadline();
        if (!seconds) {
            printFailure({std::string(frameDeadlineVariable) + " is \"" + std::getenv(frameDeadlineVariable) +
                          "\": it takes a whole number of seconds from 1 to " + std::to_string(longestFrameDeadline)});
            return 2;
        }
        startDeadline(*seconds, {"--save-image drew no frame within " + std::to_string(*seconds) +
                                 " seconds: no answer from the window system"});
    }
    // The toolkit waits for an -iconic window to be mapped, which a window manager
    // that keeps it an icon never does: the window that --save-image needs is made as
    // any other, and made an icon once it is there.
    int toolkitArgc = commandLine.toolkitArgc;
    const bool iconic = commandLine.saveImage && commandLine.iconic > 0;
    if (iconic) {
        std::rotate(argv + commandLine.iconic, argv + commandLine.iconic + 1, argv + argc);
        --toolkitArgc;
    }
    glutInitErrorFunc(toolkitError);
    glutInitWarningFunc(toolkitWarning);
    glutInitWindowPosition(50, 50);
    glutInitWindowSize(setup.windowWidth, setup.windowHeight);
    // The toolkit sees the words before a "--" only.
    glutInit(&toolkitArgc, argv);
    // The loop returns here when the window closes, so that the program ends in this
    // function, the window already gone.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    const int window = glutCreateWindow("Tavrosk");
    if (iconic) {
        Display* display = glXGetCurrentDisplay();
        XIconifyWindow(display, glXGetCurrentDrawable(), DefaultScreen(display));
    }
#if defined(__SANITIZE_ADDRESS__)
    std::atexit(checkLeaksBeforeMesaUnloads);
    glutCloseFunc(checkLeaksBeforeMesaUnloads);
#endif
    viewer = setup;
    // The size asked for, -geometry's where it gave one; reshape brings a window larger
    // than a setup may hold down to that.
    viewer.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    viewer.windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    initializeScene();
    // The picture needs no menu and no callback: the program ends once it is saved,
    // and the X server takes the window away with the connection.
    if (commandLine.saveImage) return saveImage(commandLine);
    startSetupFolder(commandLine.setupFile);
    buildMenus();
    tendMenuWindows(window);
    // No idle or timer callback: the viewer draws only when asked, so it costs
    // nothing while the student reads the picture.
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutSpecialFunc(specialKeys);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouseButton);
    glutMotionFunc(mouseMotion);
    glutPassiveMotionFunc(passiveMotion);
    glutMainLoop();
    return 0;
}
