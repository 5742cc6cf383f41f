#include "viewer_test.h"

#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/model/history.h"
#include "core/model/state.h"

#include <GL/freeglut.h>

namespace {

// Modifier masks are bits, so a mix is written with |, as in ctrl | alt.
constexpr int none = 0;
constexpr int shift = GLUT_ACTIVE_SHIFT;
constexpr int ctrl = GLUT_ACTIVE_CTRL;
constexpr int alt = GLUT_ACTIVE_ALT;

using SpecialKeysTest = ViewerTest;

// Drops the returned command, so it suits keys whose effect shows in the state. Each press starts
// from the value the last one left, clamped or wrapped.
void press(int key, int modifiers, int times)
{
    for (int i = 0; i < times; ++i) specialKeyCommand(key, modifiers);
}

TEST_F(SpecialKeysTest, CameraElevationIsClampedAtThePoles)
{
    // Down adds 2 degrees a press: 10 + 40 * 2 is exactly 90, so the three presses after it are
    // the ones that test the clamp.
    press(GLUT_KEY_DOWN, none, 40);
    EXPECT_EQ(viewer.cameraPhi, 90);
    press(GLUT_KEY_DOWN, none, 3);
    EXPECT_EQ(viewer.cameraPhi, 90);
    // From 90, 90 presses reach -90 and the last five must change nothing.
    press(GLUT_KEY_UP, none, 95);
    EXPECT_EQ(viewer.cameraPhi, -90);
}

TEST_F(SpecialKeysTest, CameraAzimuthWrapsOnce)
{
    // Left takes 2 off: 30 - 15 * 2 = 0, and zero itself does not wrap. The next press gives -2,
    // which becomes 358.
    press(GLUT_KEY_LEFT, none, 15);
    EXPECT_EQ(viewer.cameraTheta, 0);
    press(GLUT_KEY_LEFT, none, 1);
    EXPECT_EQ(viewer.cameraTheta, 358);
    // 360 is kept as it is; only a value beyond it wraps, so the second press makes 362 and then
    // 2.
    press(GLUT_KEY_RIGHT, none, 1);
    EXPECT_EQ(viewer.cameraTheta, 360);
    press(GLUT_KEY_RIGHT, none, 1);
    EXPECT_EQ(viewer.cameraTheta, 2);
}

TEST_F(SpecialKeysTest, TheLightPassesOverTheTopAndTurnsAgainstTheCamera)
{
    press(GLUT_KEY_UP, ctrl, 1);
    EXPECT_EQ(viewer.lightPhi, 47);
    // 47 + 156 * 2 = 359, past 90 without a clamp, unlike the camera's elevation. One more press
    // makes 361, which wraps to 1.
    press(GLUT_KEY_UP, ctrl, 156);
    EXPECT_EQ(viewer.lightPhi, 359);
    press(GLUT_KEY_UP, ctrl, 1);
    EXPECT_EQ(viewer.lightPhi, 1);
    press(GLUT_KEY_DOWN, ctrl, 1);
    EXPECT_EQ(viewer.lightPhi, 359);  // -1 wraps
    // Left raises the light's azimuth, Right lowers it.
    press(GLUT_KEY_LEFT, ctrl, 1);
    EXPECT_EQ(viewer.lightTheta, 47);
    // 47 - 24 * 2 = -1, which wraps to 359.
    press(GLUT_KEY_RIGHT, ctrl, 24);
    EXPECT_EQ(viewer.lightTheta, 359);
    // The Ctrl arrows must leave the camera at its start-up angles.
    EXPECT_EQ(viewer.cameraTheta, 30);
    EXPECT_EQ(viewer.cameraPhi, 10);
}

TEST_F(SpecialKeysTest, SceneAmbientStaysBetweenZeroAndOne)
{
    press(GLUT_KEY_F4, alt, 1);
    EXPECT_FLOAT_EQ(viewer.sceneAmbient[0], 0.1f);
    press(GLUT_KEY_F4, alt, 1);
    EXPECT_FLOAT_EQ(viewer.sceneAmbient[0], 0);
    // A step below zero must be held there. The check accepts a tiny positive remainder instead of
    // asking for exactly 0.
    press(GLUT_KEY_F4, alt, 1);
    EXPECT_GE(viewer.sceneAmbient[0], 0);
    EXPECT_LT(viewer.sceneAmbient[0], 1e-7f);
    // Twelve steps of 0.1 from 0.2 would reach 1.4, so the value must stop at exactly 1.
    press(GLUT_KEY_F5, ctrl, 12);
    EXPECT_EQ(viewer.sceneAmbient[1], 1);
    press(GLUT_KEY_F6, alt, 1);
    EXPECT_FLOAT_EQ(viewer.sceneAmbient[2], 0.1f);
    // F4, F5 and F6 edit red, green and blue; the fourth component has to stay 1.
    EXPECT_EQ(viewer.sceneAmbient[3], 1);
}

TEST_F(SpecialKeysTest, FunctionKeysAskForTheirCommandsInThePlainTableOnly)
{
    const struct {
        int key, modifiers;
        Command command;
    } cases[] = {
        {GLUT_KEY_F1, none, Command::saveTga},
        {GLUT_KEY_F1, shift, Command::saveTga},
        {GLUT_KEY_F2, none, Command::saveBmp},
        // Plain F4 saves a PNG; with Ctrl or Alt it edits the ambient light.
        {GLUT_KEY_F4, none, Command::savePng},
        // Shift alone makes F4's picture a numbered one.
        {GLUT_KEY_F4, shift, Command::saveNumberedPng},
        {GLUT_KEY_F4, shift | ctrl, Command::savePng},
        {GLUT_KEY_F4, ctrl | alt, Command::savePng},
        {GLUT_KEY_F7, none, Command::printSceneAmbient},
        {GLUT_KEY_F8, none, Command::printBackground},
        {GLUT_KEY_F9, none, Command::printMaterial},
        {GLUT_KEY_F10, shift | ctrl, Command::printLight},
        {GLUT_KEY_F1, ctrl, Command::none},
        {GLUT_KEY_F10, alt, Command::none},
        {GLUT_KEY_F3, none, Command::explainPixel},
        {GLUT_KEY_F3, shift, Command::explainPixel},
        {GLUT_KEY_F11, none, Command::toggleReadout},
        {GLUT_KEY_F12, none, Command::printSetupCode},
        {GLUT_KEY_F3, ctrl, Command::none},
        {GLUT_KEY_F11, alt, Command::none},
        {GLUT_KEY_F12, ctrl, Command::none},
        // Plain F5 and F6 keep a setup; with Ctrl or Alt they edit the ambient light.
        {GLUT_KEY_F5, none, Command::saveSetup},
        {GLUT_KEY_F5, shift, Command::saveSetup},
        {GLUT_KEY_F6, none, Command::reloadSetup},
        {GLUT_KEY_F6, ctrl | alt, Command::reloadSetup},
    };
    for (const auto& c : cases) {
        const ViewerSnapshot before = captureViewerState();
        EXPECT_EQ(specialKeyCommand(c.key, c.modifiers), c.command)
            << "key " << c.key << " modifiers " << c.modifiers;
        EXPECT_TRUE(captureViewerState() == before);
    }
}

TEST_F(SpecialKeysTest, OtherMixesFallToThePlainTable)
{
    // Shift+Left turns the camera like plain Left, 30 to 28, and Ctrl+Alt+Left does so again,
    // leaving the light at 45.
    specialKeyCommand(GLUT_KEY_LEFT, shift);
    EXPECT_EQ(viewer.cameraTheta, 28);
    specialKeyCommand(GLUT_KEY_LEFT, ctrl | alt);
    EXPECT_EQ(viewer.cameraTheta, 26);
    EXPECT_EQ(viewer.lightTheta, 45);
    // As a plain F4 this asks for a PNG, so the red ambient keeps its start-up 0.2.
    specialKeyCommand(GLUT_KEY_F4, shift | ctrl);
    EXPECT_FLOAT_EQ(viewer.sceneAmbient[0], 0.2f);
}

// Home steps through the five views and back to the first; End and Insert switch the
// mesh and the floor; Page Up and Page Down double and halve the mesh's detail
// between 1/8 and 8. Each press is one undo step.
TEST_F(SpecialKeysTest, TheViewKeysStepTheViewTheMeshAndTheFloor)
{
    const LightingView views[] = {LightingView::pixels,     LightingView::difference, LightingView::split,
                                  LightingView::sideBySide, LightingView::vertices,   LightingView::pixels};
    for (LightingView v : views) {
        specialKeyCommand(GLUT_KEY_HOME, none);
        EXPECT_EQ(viewer.lightingView, v);
    }
    specialKeyCommand(GLUT_KEY_HOME, shift);
    EXPECT_EQ(viewer.lightingView, LightingView::difference) << "Shift is the plain table";
    for (int expected : {1, 0, 1}) {
        specialKeyCommand(GLUT_KEY_END, none);
        EXPECT_EQ(viewer.meshShown, expected);
        specialKeyCommand(GLUT_KEY_INSERT, none);
        EXPECT_EQ(viewer.floorShown, expected);
    }
    for (int expected : {1, 2, 3, 3}) {
        specialKeyCommand(GLUT_KEY_PAGE_UP, none);
        EXPECT_EQ(viewer.meshDetail, expected);
    }
    EXPECT_EQ(meshFactor(viewer), 8);
    for (int expected : {2, 1, 0, -1, -2, -3, -3}) {
        specialKeyCommand(GLUT_KEY_PAGE_DOWN, none);
        EXPECT_EQ(viewer.meshDetail, expected);
    }
    EXPECT_EQ(meshFactor(viewer), 0.125);
    // 7 views, 6 switches, 3 finer and 6 coarser steps that changed something.
    EXPECT_EQ(undoSteps(), 22u);
    specialKeyCommand(GLUT_KEY_HOME, ctrl);
    specialKeyCommand(GLUT_KEY_END, alt);
    EXPECT_EQ(viewer.lightingView, LightingView::difference);
    EXPECT_EQ(viewer.meshShown, 1);
}

// Every code freeglut defines, and some it does not, with every modifier mix.
TEST_F(SpecialKeysTest, KeysWithoutARowChangeNothing)
{
    const int bound[] = {GLUT_KEY_F1,   GLUT_KEY_F2,   GLUT_KEY_F3,    GLUT_KEY_F4,
                         GLUT_KEY_F5,   GLUT_KEY_F6,   GLUT_KEY_F7,    GLUT_KEY_F8,
                         GLUT_KEY_F9,   GLUT_KEY_F10,  GLUT_KEY_F11,   GLUT_KEY_F12,
                         GLUT_KEY_LEFT, GLUT_KEY_UP,   GLUT_KEY_RIGHT, GLUT_KEY_DOWN};
    // The view's keys are plain: Alt alone leaves them without a row, and Ctrl alone
    // but for Page Up and Down, which step through the folder's setups.
    const int plainOnly[] = {GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN, GLUT_KEY_INSERT};
    for (int mods = 0; mods < 8; ++mods) {
        for (int key = -2; key < 0x100; ++key) {
            bool isBound = false;
            for (int b : bound) isBound = isBound || b == key;
            if (mods != ctrl && mods != alt)
                for (int b : plainOnly) isBound = isBound || b == key;
            if (mods == ctrl) isBound = isBound || key == GLUT_KEY_PAGE_UP || key == GLUT_KEY_PAGE_DOWN;
            if (isBound) continue;
            restoreViewerState(startupSnapshot);
            EXPECT_EQ(specialKeyCommand(key, mods), Command::none);
            EXPECT_TRUE(captureViewerState() == startupSnapshot) << key << " " << mods;
        }
    }
    for (int key : {GLUT_KEY_SHIFT_L, GLUT_KEY_CTRL_R, GLUT_KEY_ALT_L, 1000000, -1000000})
        EXPECT_EQ(specialKeyCommand(key, GLUT_ACTIVE_SHIFT), Command::none);
}

}  // namespace
