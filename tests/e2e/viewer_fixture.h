// The real tavrosk binary under the test's own X server: one connection for the
// whole binary, a fresh program (in a fresh working directory) for every test.
#pragma once

#include "support/xdriver.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// What F7 to F10 print right after start-up.
const std::vector<std::string> initialSceneAmbientReport = {
    "Scene Ambient Color ", "Scene Ambient Color: 0.2, 0.2, 0.2, 1"};
const std::vector<std::string> initialBackgroundReport = {"Background Color ",
                                                          "Background Color: 0, 0, 0, 1"};
const std::vector<std::string> initialMaterialReport = {
    "Materials Structure ",        "ambient: 0.3, 0, 0, 1",       "diffuse: 0.6, 0, 0, 1",
    "specular: 0.8, 0.6, 0.6, 1", "emission: 0, 0, 0, 1",        "shininess: 32"};
const std::vector<std::string> initialLightReport = {
    "Light Structure ",         "ambient: 0, 0, 0, 1",
    "diffuse: 1, 1, 1, 1",      "specular: 1, 1, 1, 1",
    "spot cutoff: 180",         "spot exponent: 0",
    "spot attenuation: 1, 0, 0", "position: 0.5, 0.707107, 0.5, 1",
    "direction: -0.5, -0.707107, -0.5"};

class ViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(openSession(x)); }

    static void TearDownTestSuite()
    {
        if (x.display == nullptr) return;
        setCapsLock(x, false);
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
        ASSERT_TRUE(startProgram(options(), program));
        ASSERT_TRUE(findWindow(x, "Tavrosk", window)) << "no window titled Tavrosk";
        ASSERT_TRUE(waitForRedraw(x, window, frame)) << "no first frame";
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

    static inline XSession x;
    Program program;
    XWindow window = 0;
    RgbImage frame;
};
