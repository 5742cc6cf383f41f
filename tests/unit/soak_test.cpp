// Thousands of seeded random inputs through the plain functions: nothing breaks and
// every clamped value stays within its limits, whatever the order of events.
#include "viewer_test.h"

#include "core/model/commands.h"
#include "core/model/state.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// The seed comes from TAVROSK_SOAK_SEED when given, so a failure reproduces.
unsigned soakSeed()
{
    const char* text = std::getenv("TAVROSK_SOAK_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

void expectWithinLimits(const std::string& where)
{
    const float* colours[] = {viewer.currentMaterial.ambient, viewer.currentMaterial.diffuse,
                              viewer.currentMaterial.specular, viewer.currentMaterial.emission,
                              viewer.backgroundColor, viewer.sceneAmbient, viewer.light0.ambient,
                              viewer.light0.diffuse, viewer.light0.specular};
    for (const float* c : colours)
        for (int i = 0; i < 4; ++i) {
            ASSERT_GE(c[i], 0) << where;
            ASSERT_LE(c[i], 1) << where;
        }
    ASSERT_GE(viewer.currentMaterial.shininess, 1) << where;
    ASSERT_LE(viewer.currentMaterial.shininess, 1000) << where;
    ASSERT_GE(viewer.light0.spotCutoff, 1) << where;
    ASSERT_LE(viewer.light0.spotCutoff, 180) << where;
    ASSERT_GE(viewer.light0.spotExponent, 0) << where;
    ASSERT_LE(viewer.light0.spotExponent, 10) << where;
    for (float a : {viewer.light0.constantAttenuation, viewer.light0.linearAttenuation,
                    viewer.light0.quadraticAttenuation}) {
        ASSERT_GE(a, 0) << where;
        ASSERT_LE(a, 20) << where;
    }
    ASSERT_GE(viewer.cameraPhi, -90) << where;
    ASSERT_LE(viewer.cameraPhi, 90) << where;
    for (float d : {viewer.cameraDistance, viewer.lightDistance}) {
        ASSERT_GE(d, 0.1f) << where;
        ASSERT_LE(d, 20) << where;
    }
    // The wrapped angles step by 2 and wrap once, so they never stray far; the mouse
    // may leave the camera's azimuth beyond 360 for one event of a long drag.
    for (double a : {viewer.lightTheta, viewer.lightPhi, viewer.spotTheta, viewer.spotPhi}) {
        ASSERT_GE(a, -90) << where;
        ASSERT_LE(a, 362) << where;
    }
}

using SoakTest = ViewerTest;

TEST_F(SoakTest, RandomInputsKeepEveryValueWithinItsLimits)
{
    const unsigned seed = soakSeed();
    std::mt19937 random(seed);
    const int buttons[] = {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3, 4};
    const int menuValues[] = {menuHelp, menuRedPlastic, menuResetLight, menuBrass, menuFlatShading,
                              menuSmoothShading};  // never Quit
    int x = 250, y = 250;
    for (int event = 0; event < 200000; ++event) {
        const int modifiers = static_cast<int>(random() % 8);
        switch (random() % 10) {
        case 0: case 1: case 2: case 3:
            keyboardCommand(static_cast<unsigned char>(random() % 256), modifiers);
            break;
        case 4: case 5:
            specialKeyCommand(static_cast<int>(random() % 130), modifiers);
            break;
        case 6:
            mouseButtonCommand(buttons[random() % 5], static_cast<int>(random() % 2), x, y);
            break;
        case 7: case 8:
            x += static_cast<int>(random() % 41) - 20;
            y += static_cast<int>(random() % 41) - 20;
            mouseMotionCommand(x, y);
            break;
        default:
            menuChoice(menuValues[random() % 6]);
            break;
        }
        expectWithinLimits("seed " + std::to_string(seed) + ", event " + std::to_string(event));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
