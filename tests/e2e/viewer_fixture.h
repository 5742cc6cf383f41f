// The real tavrosk binary under the test's own X server: one connection for the
// whole binary, a fresh program (in a fresh working directory) for every test.
#pragma once

#include "initial_reports.h"
#include "menu_paths.h"
#include "support/xdriver.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// F7 to F10, and what they print, in that order.
const std::array<unsigned long, 4> reportKeys = {XK_F7, XK_F8, XK_F9, XK_F10};
using Reports = std::array<std::vector<std::string>, 4>;
const Reports initialReports = {initialSceneAmbientReport, initialBackgroundReport,
                                initialMaterialReport, initialLightReport};

class ViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(openSession(x)); }

    static void TearDownTestSuite()
    {
        if (x.display == nullptr) return;
        setLock(x, XK_Caps_Lock, false);
        setLock(x, XK_Num_Lock, false);
        closeSession(x);
    }

    virtual ProgramOptions options() const
    {
        ProgramOptions o;
        o.path = TAVROSK_PATH;
        return o;
    }

    // Started and its first frame on screen (in frame).
    void SetUp() override
    {
        ASSERT_NE(x.display, nullptr) << "no X server";
        // A test binary stops at its first missing answer: the program is broken.
        ASSERT_TRUE(missedAnswer().empty()) << "not run: an earlier test waited in vain for " << missedAnswer();
        restart(options());
    }

    void TearDown() override
    {
        const bool running = !program.exited;
        if (program.pid > 0) {
            const std::string unread = pendingStderr(program);
            if (!unread.empty()) std::cerr << "tavrosk wrote on standard error:\n" << unread;
        }
        stopProgram(program);
        if (running && window != 0) {
            EXPECT_TRUE(waitForWindowGone(x, window));
        }
    }

    // Ends the program that runs (as TearDown does), if any, starts another with these
    // options and finds its window.
    void startAnother(const ProgramOptions& o)
    {
        if (program.pid > 0) {
            TearDown();
            window = 0;
        }
        ASSERT_TRUE(startProgram(o, program));
        ASSERT_TRUE(findWindow(x, "Tavrosk", window)) << "no window titled Tavrosk";
    }

    // startAnother, then waits for the first frame, left in frame.
    void restart(const ProgramOptions& o)
    {
        ASSERT_NO_FATAL_FAILURE(startAnother(o));
        ASSERT_TRUE(waitForRedraw(x, window, frame)) << "no first frame";
    }

    void press(unsigned long keysym, unsigned modifiers = noModifiers)
    {
        ASSERT_TRUE(tapKey(x, window, keysym, modifiers)) << "no key for keysym " << keysym;
    }

    // Presses the key and reads the report it prints.
    std::vector<std::string> report(unsigned long keysym)
    {
        std::vector<std::string> lines;
        EXPECT_TRUE(tapKey(x, window, keysym));
        EXPECT_TRUE(readReport(program, lines)) << "no complete report; got " << lines.size() << " lines";
        return lines;
    }

    Reports allReports()
    {
        Reports reports;
        for (std::size_t i = 0; i < reportKeys.size(); ++i) reports[i] = report(reportKeys[i]);
        return reports;
    }

    // Waits until the program has drawn every frame asked for so far and has none
    // left to draw. waitForRedraw alone cannot promise that: the frame that it sees
    // may answer an earlier event, with the frame for its own Expose still to come.
    // A turn of the camera by a drag and back can leave none: the picture comes back
    // only with the frame of the last motion, and nothing asks for one after it.
    // The shown readout's headline names the last change, which the first turn makes
    // the drag's whatever it was: the second turn comes back to the picture after the
    // first.
    void settle()
    {
        RgbImage before, turned, back;
        ASSERT_TRUE(waitForRedraw(x, window, before));
        for (int turn = 0; turn < 2; ++turn) {
            const int cx = before.width / 2, cy = before.height / 2;
            movePointer(x, window, cx, cy);
            buttonDown(x, 1);
            movePointer(x, window, cx + 4, cy);
            const bool away = waitForChange(x, window, before, turned);
            movePointer(x, window, cx, cy);
            buttonUp(x, 1);
            ASSERT_TRUE(away) << "a drag did not turn the camera";
            if (turn == 0) {
                ASSERT_TRUE(waitForRedraw(x, window, before));
            }
        }
        ASSERT_TRUE(waitForPicture(x, window, before, back)) << "the camera did not turn back";
    }

    // Presses the key and waits for the frame that the program draws in answer: every
    // key asks for one. The modifier keys, which ask for frames of their own, go down
    // first, and the program is left to settle, so that the frame that comes can only be
    // the key's. The frame is left in image.
    void pressForFrame(unsigned long keysym, unsigned modifiers, RgbImage& image)
    {
        ASSERT_TRUE(holdModifiers(x, window, keysym, modifiers)) << "no key for keysym " << keysym;
        settle();
        const bool settled = !HasFatalFailure() && paintOverWindow(x, window);
        const bool pressed = settled && tapKeyAlone(x, window, keysym);
        const bool answered = pressed && waitForOwnRedraw(x, window, image);
        ASSERT_TRUE(releaseModifiers(x, keysym, modifiers));
        ASSERT_TRUE(answered) << "no frame after keysym " << keysym << " with modifiers " << modifiers;
    }

    // The key pressed times over; the last press is shown to be answered by a frame
    // of its own (the presses before it take the same way through the program).
    void pressForFrame(unsigned long keysym, unsigned modifiers, int times, RgbImage& image)
    {
        for (int i = 1; i < times; ++i) press(keysym, modifiers);
        pressForFrame(keysym, modifiers, image);
    }

    // Opens the pop-up menu with a right click in the window's upper left quarter,
    // where the menu and its submenus fit on the screen, rests the pointer on each
    // submenu entry of the path and clicks its last entry.
    void chooseFromMenu(const std::vector<MenuStep>& path)
    {
        PopupMenu menu;
        ASSERT_TRUE(openMenu(x, window, 100, 100, path.front().entries, menu)) << "no menu";
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            PopupMenu submenu;
            ASSERT_TRUE(openSubmenu(x, menu, path[i].entry, path[i + 1].entries, submenu))
                << "no submenu at entry " << path[i].entry;
            menu = submenu;
        }
        clickMenuEntry(x, menu, path.back().entry);
        ASSERT_TRUE(waitForMenusClosed(x)) << "the menu stayed open";
    }

    // A choice by its value, wherever the menu's rows place it.
    void chooseFromMenu(int value) { chooseFromMenu(menuPath(value)); }

    static inline XSession x;
    Program program;
    XWindow window = 0;
    RgbImage frame;
};
