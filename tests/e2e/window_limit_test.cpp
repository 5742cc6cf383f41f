// The largest window: what F5 saves of it, F6 and the command line load. X gives
// windows up to 65535 pixels a side, but Mesa draws at most GL_MAX_VIEWPORT_DIMS
// (16384 here), so the viewer keeps its window to that, and so does a setup. The
// screen is wide enough for the window to lie on it whole.
#include "viewer_fixture.h"

#include <X11/Xlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using WindowLimitTest = ViewerTest;

std::string windowSizeLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("window size: ", 0) == 0) return line;
    return "no window size in " + path;
}

// Waits until the window has the width asked for, as the X server reports it.
int widthOnceSettled(XSession& x, XWindow window, int expected)
{
    WindowGeometry g;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (windowGeometry(x, window, g) && g.width != expected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return g.width;
}

TEST_F(WindowLimitTest, WhatF5SavesAtTheBoundaryLoadsBack)
{
    const struct {
        const char* geometry;
        int width;
        const char* saved;
        const char* said;
    } cases[] = {
        {"16383x50", 16383, "window size: 16383, 50", ""},
        {"16384x50", 16384, "window size: 16384, 50", ""},
        // Kept to what OpenGL draws, and said.
        {"16385x50", 16384, "window size: 16384, 50",
         "tavrosk: -geometry 16385x50: a side is at most 16384 pixels, the most OpenGL draws here, so the window "
         "is 16384 x 50\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geometry);
        ProgramOptions o = options();
        o.arguments = {"-geometry", c.geometry};
        restart(o);
        if (HasFatalFailure()) return;
        EXPECT_EQ(widthOnceSettled(x, window, c.width), c.width);
        EXPECT_EQ(pendingStderr(program), c.said);
        press(XK_F5);
        EXPECT_EQ(report(XK_F7).size(), 2u);  // F5's handler has returned
        const std::string setup = program.workingDirectory + "/VarnoltSetup.txt";
        EXPECT_EQ(windowSizeLine(setup), c.saved);

        // F6 takes it back without a further word on standard error.
        press(XK_F6);
        EXPECT_EQ(report(XK_F7).size(), 2u);
        EXPECT_EQ(pendingStderr(program), c.said);

        // And a fresh program starts from it, at its size.
        const std::string copy = "/tmp/tavrosk-window-limit-" + std::to_string(getpid()) + ".txt";
        {
            std::ifstream in(setup, std::ios::binary);
            std::ofstream out(copy, std::ios::binary);
            out << in.rdbuf();
        }
        ProgramOptions fromFile = options();
        fromFile.arguments = {copy};
        restart(fromFile);
        std::remove(copy.c_str());
        if (HasFatalFailure()) return;
        EXPECT_EQ(widthOnceSettled(x, window, c.width), c.width);
    }
}

// A window made larger than the viewer keeps and at once smaller again, as a person
// dragging its corner does: the viewer's own request to shrink the large size to
// 16384 must not come after the small size and override it.
TEST_F(WindowLimitTest, AShrinkTheViewerAsksForNeverOverridesALaterSize)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        XResizeWindow(x.display, window, 20000, 100);
        XResizeWindow(x.display, window, 640, 480);
        XFlush(x.display);
        // Each report comes after the program has handled what came before the key,
        // the second after what the first one's handling asked.
        EXPECT_EQ(report(XK_F7).size(), 2u);
        EXPECT_EQ(report(XK_F7).size(), 2u);
        WindowGeometry g;
        ASSERT_TRUE(windowGeometry(x, window, g));
        EXPECT_EQ(g.width, 640);
        EXPECT_EQ(g.height, 480);
    }
    press(XK_F5);
    EXPECT_EQ(report(XK_F7).size(), 2u);
    EXPECT_EQ(windowSizeLine(program.workingDirectory + "/VarnoltSetup.txt"), "window size: 640, 480");
}

}  // namespace
