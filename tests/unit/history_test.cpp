#include "viewer_test.h"

#include "core/explain/pixel_terms.h"
#include "core/model/commands.h"
#include "core/model/history.h"
#include "core/text/readout.h"

#include <GL/freeglut.h>

#include <cstring>

namespace {

constexpr int none = 0;
constexpr int shift = GLUT_ACTIVE_SHIFT;
constexpr int ctrl = GLUT_ACTIVE_CTRL;
constexpr int alt = GLUT_ACTIVE_ALT;
constexpr unsigned char ctrlZ = 26;

bool same(const ViewerState& a, const ViewerState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void undo() { keyboardCommand(ctrlZ, ctrl); }
void redo() { keyboardCommand(ctrlZ, shift | ctrl); }

void drag(int fromX, int fromY, int toX, int toY)
{
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, fromX, fromY);
    mouseMotionCommand(toX, toY);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, toX, toY);
}

// What F3 found at a pixel, as its passes fill it in: over a surface, a point on it
// with its triangle; over the background or the readout, nothing more.
PixelTerms explained(Surface surface, Vector point = {0, 0, 0})
{
    PixelTerms t{};
    t.surface = surface;
    t.onSurface = surface != Surface::background && surface != Surface::readout;
    t.point = point;
    t.triangle = t.onSurface;
    t.vertexCount = t.triangle ? 3 : 0;
    t.vertices[0].world = point + Vector{0.01, 0, 0};
    t.vertices[1].world = point + Vector{0, 0.01, 0};
    t.vertices[2].world = point + Vector{0, 0, 0.01};
    return t;
}

void pinSphereTop() { pinExplained(explained(Surface::frontSphere, {0, 0.4, 0})); }

using HistoryTest = ViewerTest;

TEST_F(HistoryTest, EachKindOfChangeIsOneStepUndoneAndRedoneWhole)
{
    const struct {
        const char* what;
        void (*change)();
        void (*prepare)() = nullptr;
    } cases[] = {
        {"a key", [] { keyboardCommand('c', alt); }},
        {"a special key", [] { specialKeyCommand(GLUT_KEY_LEFT, none); }},
        {"a drag of many events", [] {
             mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
             for (int i = 1; i <= 50; ++i) mouseMotionCommand(i, 2 * i);
             mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 50, 100);
         }},
        {"a preset", [] { menuChoice(menuBrass); }},
        {"Reset Light", [] { menuChoice(menuResetLight); }, [] { specialKeyCommand(GLUT_KEY_F4, ctrl); }},
        {"a shade model", [] { menuChoice(menuFlatShading); }},
        {"an infinite viewer", [] { menuChoice(menuInfiniteViewer); }},
        {"one-sided lighting", [] { menuChoice(menuOneSidedLighting); }},
        {"a directional light", [] { menuChoice(menuDirectionalLight); }},
        {"a library material", [] { menuChoice(menuFirstMaterial + 23); }},
        {"Reset Light after the light model", [] { menuChoice(menuResetLight); },
         [] { menuChoice(menuDirectionalLight); }},
        {"F3 on a solid", pinSphereTop},
        {"F3 on another solid", [] { pinExplained(explained(Surface::brassCube, {0, 0.25, -2})); }, pinSphereTop},
        {"F3 over the background", [] { pinExplained(explained(Surface::background)); }, pinSphereTop},
        {"F11", switchReadout},
        {"F11 over the compact readout", switchReadout, [] { viewer.readout = ReadoutMode::compact; }},
    };
    for (const auto& c : cases) {
        restoreViewerState(startupSnapshot);
        if (c.prepare) c.prepare();
        viewerRun.history = History();
        const ViewerState before = viewer;
        c.change();
        ASSERT_EQ(undoSteps(), 1u) << c.what;
        const ViewerState after = viewer;
        EXPECT_EQ(redoSteps(), 0u) << c.what;
        undo();
        EXPECT_TRUE(same(viewer, before)) << c.what;
        EXPECT_EQ(undoSteps(), 0u) << c.what;
        EXPECT_EQ(redoSteps(), 1u) << c.what;
        redo();
        EXPECT_TRUE(same(viewer, after)) << c.what;
        EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::redone) << c.what;
    }
}

// F3 pins a point as a change that the readout names, with its triangle beside it
// in the run; over the readout it keeps the pin and over the background with nothing
// pinned it changes nothing. An undo names the pin or the readout it leaves.
TEST_F(HistoryTest, F3AndF11AreChangesTheReadoutNames)
{
    pinExplained(explained(Surface::frontSphere, {0, 0.4, 0}));
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(viewer.pinned, 1);
    EXPECT_EQ(viewer.pinnedSurface, Surface::frontSphere);
    EXPECT_TRUE(viewer.pinnedNormal.x == 0 && viewer.pinnedNormal.y == 1 && viewer.pinnedNormal.z == 0);
    EXPECT_EQ(readoutLines()[0], "Pinned front sphere at 0, 0.4000, 0");
    EXPECT_TRUE(pinnedTriangleFollows(viewerRun.pinnedTriangle, viewer));
    EXPECT_TRUE(viewerRun.pinnedTriangle.found);
    EXPECT_EQ(viewerRun.pinnedTriangle.corners[2].z, 0.01);

    switchReadout();
    EXPECT_EQ(viewer.readout, ReadoutMode::shown);
    EXPECT_EQ(readoutLines()[0], "Readout shown");
    const ViewerSnapshot shown = captureViewerState();
    pinExplained(explained(Surface::readout));
    PixelTerms missed = explained(Surface::frontTorus, {0.75, 0, -0.75});
    missed.onSurface = false;
    pinExplained(missed);
    EXPECT_TRUE(captureViewerState() == shown);
    EXPECT_EQ(undoSteps(), 2u);

    undo();
    EXPECT_EQ(readoutLines()[0], "Undone: Readout hidden");
    undo();
    EXPECT_EQ(readoutLines()[0], "Undone: Nothing pinned");
    EXPECT_TRUE(same(viewer, startupState));
    // The run's triangle was found for the pin undone: the next frame finds it again.
    EXPECT_FALSE(pinnedTriangleFollows(viewerRun.pinnedTriangle, viewer));
    redo();
    EXPECT_EQ(readoutLines()[0], "Redone: Pinned front sphere at 0, 0.4000, 0");
    EXPECT_TRUE(pinnedTriangleFollows(viewerRun.pinnedTriangle, viewer));

    pinExplained(explained(Surface::background));
    EXPECT_EQ(viewer.pinned, 0);
    EXPECT_EQ(readoutLines()[0], "Unpinned");
    EXPECT_TRUE(pinnedTriangleFollows(viewerRun.pinnedTriangle, viewer));
    EXPECT_FALSE(viewerRun.pinnedTriangle.found);
    const std::size_t steps = undoSteps();
    pinExplained(explained(Surface::background));
    EXPECT_EQ(undoSteps(), steps);
    undo();
    EXPECT_EQ(readoutLines()[0], "Undone: Pinned front sphere at 0, 0.4000, 0");
}

TEST_F(HistoryTest, WhatChangesNothingMakesNoStep)
{
    keyboardCommand('c', none);             // no plain c
    keyboardCommand(3 /* Ctrl+c */, ctrl);  // the cutoff is at 180 already
    specialKeyCommand(GLUT_KEY_F9, none);   // a report
    menuChoice(menuSmoothShading);          // smooth already
    menuChoice(menuRedPlastic);
    menuChoice(menuHelp);
    drag(10, 10, 11, 11);                   // half a degree: no turn
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouseMotionCommand(40, 0);
    mouseMotionCommand(0, 0);               // there and back
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(undoSteps(), 0u);
    undo();
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::nothingToUndo);
    EXPECT_TRUE(same(viewer, startupState));
}

TEST_F(HistoryTest, UndoWalksBackStepByStepAndANewChangeDropsTheRedoSteps)
{
    std::vector<ViewerState> states = {viewer};
    keyboardCommand('q', none);
    states.push_back(viewer);
    drag(0, 0, 20, 20);
    states.push_back(viewer);
    specialKeyCommand(GLUT_KEY_F4, ctrl);
    states.push_back(viewer);
    for (int i = 3; i > 0; --i) {
        undo();
        EXPECT_TRUE(same(viewer, states[i - 1])) << i;
    }
    undo();
    EXPECT_TRUE(same(viewer, states[0]));
    redo();
    redo();
    EXPECT_TRUE(same(viewer, states[2]));
    EXPECT_EQ(redoSteps(), 1u);
    keyboardCommand('w', none);  // green is 0 already: no change, the redo step stays
    EXPECT_EQ(redoSteps(), 1u);
    keyboardCommand('Q', shift);
    EXPECT_EQ(redoSteps(), 0u);
    redo();
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::nothingToRedo);
    undo();
    EXPECT_TRUE(same(viewer, states[2]));
    EXPECT_EQ(undoSteps(), 2u);
}

// A key in the middle of a drag: the turn before it, the key and the turn after it
// come back one at a time, in order.
TEST_F(HistoryTest, AChangeDuringADragSplitsItsSteps)
{
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouseMotionCommand(20, 0);
    const ViewerState turned = viewer;
    keyboardCommand('Q', shift);
    const ViewerState edited = viewer;
    mouseMotionCommand(40, 0);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 40, 0);
    EXPECT_EQ(undoSteps(), 3u);
    undo();
    EXPECT_TRUE(same(viewer, edited));
    undo();
    EXPECT_TRUE(same(viewer, turned));
    undo();
    EXPECT_TRUE(same(viewer, startupState));
}

TEST_F(HistoryTest, TheOldestStepsGiveWayAtTheLimit)
{
    const std::size_t extra = 50;
    std::vector<double> azimuths;
    for (std::size_t i = 0; i < historyLimit + extra; ++i) {
        azimuths.push_back(viewer.cameraTheta);
        specialKeyCommand(i % 2 ? GLUT_KEY_LEFT : GLUT_KEY_DOWN, none);
        if (i % 2 == 0 && viewer.cameraPhi >= 90) viewer.cameraPhi = 10;
    }
    EXPECT_EQ(undoSteps(), historyLimit);
    std::size_t undone = 0;
    while (undoSteps() > 0) {
        undo();
        ++undone;
    }
    EXPECT_EQ(undone, historyLimit);
    EXPECT_EQ(viewer.cameraTheta, azimuths[extra]);
    EXPECT_EQ(redoSteps(), historyLimit);
}

// A change goes through one function: one that did not take (a setup that could not
// be read) is neither noted nor kept; one that did is both, undone whole.
TEST_F(HistoryTest, AChangeIsNotedAndKeptOnlyWhenItTook)
{
    EXPECT_FALSE(change({ChangeKind::setupReloaded, nullptr, 0}, [](ViewerState&) { return false; }));
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::none);
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_TRUE(change({ChangeKind::setupReloaded, nullptr, 0}, [](ViewerState& s) {
        s.cameraDistance = 7;
        s.shadeModel = ShadeModel::flat;
        return true;
    }));
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::setupReloaded);
    EXPECT_EQ(viewer.cameraDistance, 7);
    ASSERT_EQ(undoSteps(), 1u);
    undo();
    EXPECT_TRUE(same(viewer, startupState));
    EXPECT_EQ(viewerRun.lastChange.step, ChangeKind::setupReloaded);
}

// One reset forgets everything the run kept: the last change and save, the drag in
// progress, the picture's scale, the pin and every undo and redo step.
TEST_F(HistoryTest, OneResetForgetsEverythingTheRunKept)
{
    keyboardCommand('q', none);
    keyboardCommand('w', none);
    specialKeyCommand(GLUT_KEY_LEFT, none);
    undo();
    noteSave("Saved VarnoltTGA.tga (500 x 500)");
    viewerRun.drawScale = 2;
    viewerRun.pinnedTriangle = {1, Surface::frontCube, {0.1, 0.2, 0.3}, true, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, 0};
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 40);
    mouseMotionCommand(33, 40);
    ASSERT_EQ(undoSteps(), 1u);
    ASSERT_EQ(redoSteps(), 1u);

    resetRun();
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::none);
    EXPECT_EQ(viewerRun.lastSaveText, "");
    EXPECT_EQ(viewerRun.dragging, 0);
    EXPECT_EQ(viewerRun.lastMouseX, 0);
    EXPECT_EQ(viewerRun.lastMouseY, 0);
    EXPECT_EQ(viewerRun.dragCarryX, 0);
    EXPECT_EQ(viewerRun.dragCarryY, 0);
    EXPECT_EQ(viewerRun.drawScale, 1);
    EXPECT_EQ(viewerRun.pinnedTriangle.pinned, 0);
    EXPECT_FALSE(viewerRun.pinnedTriangle.found);
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(redoSteps(), 0u);
    // No drag goes on: a motion turns nothing, and the turn before the reset is no step.
    const ViewerState kept = viewer;
    EXPECT_FALSE(mouseMotionCommand(90, 90));
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 90, 90);
    EXPECT_TRUE(same(viewer, kept));
    EXPECT_EQ(undoSteps(), 0u);
}

// A window resized by hand holds for every step: an undo restores the edit, not the
// old size.
TEST_F(HistoryTest, AResizedWindowKeepsItsSizeThroughUndo)
{
    keyboardCommand('q', none);
    viewer.windowWidth = 640;
    viewer.windowHeight = 480;
    keepWindowSize(640, 480);
    undo();
    EXPECT_EQ(viewer.currentMaterial.ambient[0], startupState.currentMaterial.ambient[0]);
    EXPECT_EQ(viewer.windowWidth, 640);
    EXPECT_EQ(viewer.windowHeight, 480);
}

}  // namespace
