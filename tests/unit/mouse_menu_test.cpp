#include "viewer_test.h"

#include "core/explain/pixel_terms.h"
#include "core/model/commands.h"
#include "core/model/materials.h"
#include "core/model/state.h"
#include "core/setup/setup_file.h"
#include "core/text/readout.h"

#include <GL/freeglut.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using MouseTest = ViewerTest;

TEST_F(MouseTest, OnlyALeftPressStartsADrag)
{
    EXPECT_FALSE(mouseMotionCommand(300, 300));
    EXPECT_EQ(viewer.cameraTheta, 30);

    mouseButtonCommand(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10);
    EXPECT_EQ(viewerRun.dragging, 0);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 200);
    EXPECT_EQ(viewerRun.dragging, 1);
    EXPECT_EQ(viewerRun.lastMouseX, 100);
    EXPECT_EQ(viewerRun.lastMouseY, 200);
    // A middle press during the drag ends it.
    mouseButtonCommand(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 100, 200);
    EXPECT_EQ(viewerRun.dragging, 0);
    EXPECT_FALSE(mouseMotionCommand(150, 250));
    EXPECT_EQ(viewer.cameraTheta, 30);

    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(viewerRun.dragging, 0);
}

TEST_F(MouseTest, HalfADegreeAPixelInOneEvent)
{
    const struct {
        int dx, dy;
        double theta, phi;
    } cases[] = {
        {2, 2, 31, 11}, {3, 3, 31, 11}, {-3, -3, 29, 9}, {1, -1, 30, 10}, {-60, 0, 0, 10},
        {-62, 0, 359, 10}, {0, 400, 30, 90}, {0, -400, 30, -90},
        // Up to the limits and no further.
        {0, -198, 30, -89}, {0, -200, 30, -90}, {0, -202, 30, -90},
        {0, 158, 30, 89}, {0, 160, 30, 90}, {0, 162, 30, 90},
    };
    for (const auto& c : cases) {
        restoreViewerState(startupSnapshot);
        mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 250, 250);
        EXPECT_TRUE(mouseMotionCommand(250 + c.dx, 250 + c.dy));
        EXPECT_EQ(viewer.cameraTheta, c.theta) << c.dx << ", " << c.dy;
        EXPECT_EQ(viewer.cameraPhi, c.phi) << c.dx << ", " << c.dy;
        EXPECT_EQ(viewerRun.lastMouseX, 250 + c.dx);
        EXPECT_EQ(viewerRun.lastMouseY, 250 + c.dy);
    }
}

// However the toolkit splits a drag into events, it turns half a degree a pixel:
// the half pixel that an event leaves over carries into the next.
TEST_F(MouseTest, TheTurnDoesNotDependOnHowTheMotionIsSplit)
{
    const struct {
        int step;  // pixels an event, right and down
        int events;
        double theta, phi;
    } cases[] = {
        {1, 400, 230, 90},      // a slow drag turns as far as one fast motion
        {1, 61, 60, 40},               // 61 pixels: 30 degrees, the last half pixel waiting
        {3, 20, 60, 40},               // 60 pixels in threes
        {60, 1, 60, 40},
        {-1, 61, 0, -20},
        {-3, 20, 0, -20},
        {7, 10, 65, 45},
    };
    for (const auto& c : cases) {
        restoreViewerState(startupSnapshot);
        mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 1000, 1000);
        for (int i = 1; i <= c.events; ++i) EXPECT_TRUE(mouseMotionCommand(1000 + i * c.step, 1000 + i * c.step));
        EXPECT_EQ(viewer.cameraTheta, c.theta) << c.step << " x " << c.events;
        EXPECT_EQ(viewer.cameraPhi, c.phi) << c.step << " x " << c.events;
    }
}

TEST_F(MouseTest, TheCarryStartsAtZeroAtEachPress)
{
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouseMotionCommand(1, 1);  // half a degree waits
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 1, 1);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouseMotionCommand(1, 1);
    EXPECT_EQ(viewer.cameraTheta, 30);
    EXPECT_EQ(viewer.cameraPhi, 10);
    mouseMotionCommand(2, 2);
    EXPECT_EQ(viewer.cameraTheta, 31);
    EXPECT_EQ(viewer.cameraPhi, 11);
}

// The azimuth lands in 0 to 360 however far one event turns it; the keys' single
// wrap is kept where one turn past the range suffices.
TEST_F(MouseTest, TheAzimuthStaysIn0To360WhateverTheDistance)
{
    const struct {
        int dx;
        double theta;
    } cases[] = {
        {1500, 60},              // 750 degrees
        {-1500, 360},            // -750 degrees from 30: -720
        {-1560, 330},
        {660, 360},              // 360 exactly, as the keys keep it
        {659, 359},
        {32767 * 2, 30 + 32767 - 91 * 360},
        {-32767 * 2, 30 - 32767 + 91 * 360},
    };
    for (const auto& c : cases) {
        restoreViewerState(startupSnapshot);
        mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
        mouseMotionCommand(c.dx, 0);
        EXPECT_EQ(viewer.cameraTheta, c.theta) << c.dx;
        EXPECT_GE(viewer.cameraTheta, 0);
        EXPECT_LE(viewer.cameraTheta, 360);
    }
    EXPECT_EQ(wrappedAzimuth(362), 2);
    EXPECT_EQ(wrappedAzimuth(360), 360);
    EXPECT_EQ(wrappedAzimuth(-2), 358);
    EXPECT_EQ(wrappedAzimuth(-360), 360);
}

using MenuTest = ViewerTest;

TEST_F(MenuTest, ResetLightRestoresTheLightAndTheAmbientOnly)
{
    keyboardCommand('G', 0);
    keyboardCommand('q', 0);
    specialKeyCommand(GLUT_KEY_LEFT, 0);
    viewer.light0.diffuse[1] = 0.3f;
    viewer.light0.spotCutoff = 45;
    viewer.light0.linearAttenuation = 2;
    viewer.light0.position[0] = 9;
    viewer.lightTheta = 3;
    viewer.lightPhi = 4;
    viewer.spotTheta = 5;
    viewer.spotPhi = 6;
    viewer.lightDistance = 7;
    viewer.sceneAmbient[2] = 0.9f;
    menuChoice(menuInfiniteViewer);
    menuChoice(menuOneSidedLighting);
    menuChoice(menuDirectionalLight);
    const ViewerSnapshot edited = captureViewerState();

    menuChoice(menuResetLight);
    EXPECT_EQ(viewer.localViewer, 1);
    EXPECT_EQ(viewer.twoSidedLighting, 1);
    EXPECT_EQ(std::memcmp(&viewer.light0, &light0Default, sizeof viewer.light0), 0);
    EXPECT_EQ(viewer.lightTheta, 45);
    EXPECT_EQ(viewer.lightPhi, 45);
    EXPECT_EQ(viewer.spotTheta, 225);
    EXPECT_EQ(viewer.spotPhi, -45);
    EXPECT_EQ(viewer.lightDistance, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(viewer.sceneAmbient[i], 0.2f);
    EXPECT_EQ(viewer.sceneAmbient[3], 1);
    EXPECT_EQ(std::memcmp(&viewer.currentMaterial, &edited.state.currentMaterial, sizeof viewer.currentMaterial), 0);
    EXPECT_EQ(std::memcmp(viewer.backgroundColor, edited.state.backgroundColor, sizeof viewer.backgroundColor), 0);
    EXPECT_EQ(viewer.cameraTheta, edited.state.cameraTheta);
}

TEST_F(MenuTest, PresetsReplaceTheFrontMaterial)
{
    menuChoice(menuBrass);
    EXPECT_EQ(std::memcmp(&viewer.currentMaterial, &brass, sizeof viewer.currentMaterial), 0);
    menuChoice(menuRedPlastic);
    EXPECT_EQ(std::memcmp(&viewer.currentMaterial, &redPlastic, sizeof viewer.currentMaterial), 0);
}

// Each entry of Light Model sets its one value and leaves everything else.
TEST_F(MenuTest, LightModelEntriesSetTheirSettingAlone)
{
    const struct {
        int value;
        int localViewer, twoSided;
        float w;
    } cases[] = {
        {menuInfiniteViewer, 0, 1, 1},   {menuOneSidedLighting, 0, 0, 1}, {menuDirectionalLight, 0, 0, 0},
        {menuLocalViewer, 1, 0, 0},      {menuTwoSidedLighting, 1, 1, 0}, {menuPositionalLight, 1, 1, 1},
        {menuDirectionalLight, 1, 1, 0}, {menuDirectionalLight, 1, 1, 0}, {menuInfiniteViewer, 0, 1, 0},
    };
    for (const auto& c : cases) {
        menuChoice(c.value);
        EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::menu);
        EXPECT_EQ(viewerRun.lastChange.menuValue, c.value);
        ViewerSnapshot expected = startupSnapshot;
        expected.run.lastChange = viewerRun.lastChange;
        expected.state.localViewer = c.localViewer;
        expected.state.twoSidedLighting = c.twoSided;
        expected.state.light0.position[3] = c.w;
        EXPECT_TRUE(captureViewerState() == expected) << c.value;
    }
}

// The View menu's entries set the view, the mesh and the floor alone; Finer and
// Coarser stop at 8 and 1/8.
TEST_F(MenuTest, ViewEntriesSetTheirSettingAlone)
{
    const struct {
        int value;
        LightingView view;
        int meshShown, meshDetail, floorShown;
    } cases[] = {
        {menuPixelsView, LightingView::pixels, 0, 0, 0},     {menuDifferenceView, LightingView::difference, 0, 0, 0},
        {menuSplitView, LightingView::split, 0, 0, 0},       {menuShowMesh, LightingView::split, 1, 0, 0},
        {menuShowMesh, LightingView::split, 1, 0, 0},        {menuFinerMesh, LightingView::split, 1, 1, 0},
        {menuFinerMesh, LightingView::split, 1, 2, 0},       {menuFinerMesh, LightingView::split, 1, 3, 0},
        {menuFinerMesh, LightingView::split, 1, 3, 0},       {menuShowFloor, LightingView::split, 1, 3, 1},
        {menuCoarserMesh, LightingView::split, 1, 2, 1},     {menuHideMesh, LightingView::split, 0, 2, 1},
        {menuVerticesView, LightingView::vertices, 0, 2, 1}, {menuHideFloor, LightingView::vertices, 0, 2, 0},
    };
    for (const auto& c : cases) {
        menuChoice(c.value);
        ViewerSnapshot expected = startupSnapshot;
        expected.run.lastChange = viewerRun.lastChange;
        expected.state.lightingView = c.view;
        expected.state.meshShown = c.meshShown;
        expected.state.meshDetail = c.meshDetail;
        expected.state.floorShown = c.floorShown;
        EXPECT_TRUE(captureViewerState() == expected) << c.value;
    }
    for (int i = 0; i < 10; ++i) menuChoice(menuCoarserMesh);
    EXPECT_EQ(viewer.meshDetail, -3);
    // Reset Light leaves them.
    menuChoice(menuPixelsView);
    menuChoice(menuResetLight);
    EXPECT_EQ(viewer.lightingView, LightingView::pixels);
    EXPECT_EQ(viewer.meshDetail, -3);
}

// The Readout menu's entries set the readout's mode, corner and text size alone, the
// size stopping at 4 and 1, each an undo step of its own; the readout names each.
TEST_F(MenuTest, ReadoutEntriesSetTheirSettingAlone)
{
    using M = ReadoutMode;
    using C = ReadoutCorner;
    const struct {
        int value;
        M mode;
        C corner;
        int textSize;
        const char* headline;
    } cases[] = {
        {menuShowReadout, M::shown, C::bottomLeft, 1, "Readout shown"},
        {menuCompactReadout, M::compact, C::bottomLeft, 1, "Compact readout"},
        {menuLargerText, M::compact, C::bottomLeft, 2, "Larger text"},
        {menuLargerText, M::compact, C::bottomLeft, 3, "Larger text"},
        {menuLargerText, M::compact, C::bottomLeft, 4, "Larger text"},
        {menuLargerText, M::compact, C::bottomLeft, 4, "Larger text"},
        {menuReadoutTopLeft, M::compact, C::topLeft, 4, "Readout at the top left"},
        {menuReadoutTopRight, M::compact, C::topRight, 4, "Readout at the top right"},
        {menuReadoutBottomRight, M::compact, C::bottomRight, 4, "Readout at the bottom right"},
        {menuSmallerText, M::compact, C::bottomRight, 3, "Smaller text"},
        {menuReadoutBottomLeft, M::compact, C::bottomLeft, 3, "Readout at the bottom left"},
        {menuHideReadout, M::hidden, C::bottomLeft, 3, "Readout hidden"},
        {menuSmallerText, M::hidden, C::bottomLeft, 2, "Smaller text"},
        {menuSmallerText, M::hidden, C::bottomLeft, 1, "Smaller text"},
        {menuSmallerText, M::hidden, C::bottomLeft, 1, "Smaller text"},
    };
    std::vector<ViewerState> states = {viewer};
    for (const auto& c : cases) {
        menuChoice(c.value);
        ViewerSnapshot expected = startupSnapshot;
        expected.run.lastChange = viewerRun.lastChange;
        expected.state.readout = c.mode;
        expected.state.readoutCorner = c.corner;
        expected.state.textSize = c.textSize;
        EXPECT_TRUE(captureViewerState() == expected) << c.value;
        EXPECT_EQ(viewerRun.lastChange.menuValue, c.value);
        EXPECT_EQ(readoutLines().front(), c.headline) << c.value;
        if (std::memcmp(&viewer, &states.back(), sizeof viewer) != 0) states.push_back(viewer);
    }
    // One undo a change, back to the start; a choice that changed nothing is no step.
    ASSERT_EQ(states.size(), 14u);
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        keyboardCommand(26, GLUT_ACTIVE_CTRL);
        EXPECT_EQ(std::memcmp(&viewer, &states[i], sizeof viewer), 0) << "after undo to step " << i;
    }
}

// Full Account of the Pixel shows the account instead of the card, one undo step that
// the readout names, and chosen again while it holds turns the account's page, a
// thing of the run that changes no setting and is no step; Card of the Pixel goes back
// to the card, and a new account starts at its first page.
TEST_F(MenuTest, TheFullAccountAndItsPages)
{
    menuChoice(menuFullAccount);
    EXPECT_EQ(viewer.fullAccount, 1);
    EXPECT_EQ(readoutLines().front(), "Full account of the pixel shown");
    const ViewerState chosen = viewer;
    for (int page = 1; page <= 3; ++page) {
        menuChoice(menuFullAccount);
        EXPECT_EQ(viewerRun.accountPage, page);
        EXPECT_EQ(std::memcmp(&viewer, &chosen, sizeof viewer), 0);
        EXPECT_EQ(readoutLines().front(), "Full account of the pixel shown");
    }
    menuChoice(menuPixelCard);
    EXPECT_EQ(viewer.fullAccount, 0);
    EXPECT_EQ(viewerRun.accountPage, 3);
    EXPECT_EQ(readoutLines().front(), "Card of the pixel shown");
    // The card's entry in force does nothing more.
    menuChoice(menuPixelCard);
    EXPECT_EQ(viewerRun.accountPage, 3);
    keyboardCommand(26, GLUT_ACTIVE_CTRL);
    EXPECT_EQ(viewer.fullAccount, 1);
    keyboardCommand(26, GLUT_ACTIVE_CTRL);
    EXPECT_EQ(std::memcmp(&viewer, &startupState, sizeof viewer), 0);
    PixelTerms terms{};
    setPanel(terms);
    EXPECT_EQ(viewerRun.accountPage, 0);
}

// The labels that the menu marks in the viewer's state, in the rows' order.
std::vector<std::string> markedLabels()
{
    std::vector<std::string> marked;
    for (const MenuEntry& e : menuEntries()) {
        const std::string label = menuLabel(e, viewer);
        if (label != e.label) marked.push_back(label);
    }
    return marked;
}

// One entry of each pair that chooses between settings, one of the five views, the
// readout's mode and corner, and the text for a projector while it holds, is marked: the one in force, whatever put it there. No other entry is, not even a
// choice that would change nothing (Red Plastic on red plastic, Finer Mesh at the
// finest, the spot's aim at the start-up spot).
TEST_F(MenuTest, TheSettingsInForceAreMarked)
{
    const struct {
        const char* after;
        void (*make)();
        std::vector<std::string> marked;
    } cases[] = {
        {"start-up", [] {},
         {"* Use Smooth Shading", "* Use Local Viewer", "* Use Two-Sided Lighting", "* Use Positional Light",
          "* Spot Keeps Its Aim", "* Lit at the Vertices (OpenGL)", "* Hide Mesh and Normals", "* Hide Floor",
          "* Floor in Grey", "* Show the Spot's Edge", "* Show the Brass Copy", "* In a Window", "* Hide Readout",
          "* Card of the Pixel",
          "* Readout at Bottom Left"}},
        {"the other of each",
         [] {
             for (int value : {menuFlatShading, menuInfiniteViewer, menuOneSidedLighting, menuDirectionalLight,
                               menuSpotFollowsLight, menuDifferenceView, menuShowMesh, menuShowFloor, menuFinerMesh,
                               menuFinerMesh, menuFinerMesh, menuCopyFloor, menuHideSpotEdge, menuHideBrassCopy,
                               menuCompactReadout,
                               menuProjectorText, menuFullAccount, menuReadoutTopRight})
                 menuChoice(value);
         },
         {"* Use Flat Shading", "* Use Infinite Viewer", "* Use One-Sided Lighting", "* Use Directional Light",
          "* Spot Follows the Light", "* Difference, Magnified 8 Times", "* Show Mesh and Normals",
          "* Show Floor", "* Floor in the Copy's Material", "* Hide the Spot's Edge", "* Hide the Brass Copy",
          "* In a Window", "* Compact Readout", "* Text for a Projector", "* Full Account of the Pixel",
          "* Readout at Top Right"}},
        {"keys, a setup line and Reset Light",
         [] {
             specialKeyCommand(GLUT_KEY_HOME, 0);
             specialKeyCommand(GLUT_KEY_END, 0);
             std::string reason;
             EXPECT_TRUE(readSetupLine("shade model: smooth", viewer, reason)) << reason;
             EXPECT_TRUE(readSetupLine("brass copy: on", viewer, reason)) << reason;
             menuChoice(menuResetLight);
         },
         {"* Use Smooth Shading", "* Use Local Viewer", "* Use Two-Sided Lighting", "* Use Positional Light",
          "* Spot Follows the Light", "* Split: Vertices Left, Pixels Right", "* Hide Mesh and Normals",
          "* Show Floor", "* Floor in the Copy's Material", "* Hide the Spot's Edge", "* Show the Brass Copy",
          "* In a Window", "* Compact Readout", "* Text for a Projector", "* Full Account of the Pixel",
          "* Readout at Top Right"}},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_EQ(markedLabels(), c.marked) << "after " << c.after;
    }
}

// A library material replaces the front material whole, and nothing else; the
// values past the library's last entry are no entries.
TEST_F(MenuTest, LibraryMaterialsReplaceTheFrontMaterialAlone)
{
    const MaterialTable library = materialLibrary();
    ASSERT_EQ(library.count, 24u);
    for (std::size_t i = 0; i < library.count; ++i) {
        keyboardCommand('Q', 0);
        keyboardCommand('A', 0);
        menuChoice(menuFirstMaterial + static_cast<int>(i));
        ViewerSnapshot expected = startupSnapshot;
        expected.run.lastChange = viewerRun.lastChange;
        expected.state.currentMaterial = library.rows[i].material;
        EXPECT_TRUE(captureViewerState() == expected) << library.rows[i].name;
        EXPECT_EQ(viewerRun.lastChange.menuValue, menuFirstMaterial + static_cast<int>(i));
    }
    for (int value : {menuFirstMaterial - 1, menuFirstMaterial + 24}) {
        restoreViewerState(startupSnapshot);
        menuChoice(value);
        EXPECT_TRUE(captureViewerState() == startupSnapshot) << value;
    }
}

TEST_F(MenuTest, OtherEntriesLeaveTheStateAloneButForTheShadeModel)
{
    const struct {
        int value;
        ShadeModel shadeModel;  // what the state holds afterwards
    } cases[] = {{menuHelp, ShadeModel::smooth},      {menuFlatShading, ShadeModel::flat},
                 {menuHelp, ShadeModel::flat},        {menuResetLight, ShadeModel::flat},
                 {menuSmoothShading, ShadeModel::smooth}, {menuQuit, ShadeModel::smooth},
                 {4, ShadeModel::smooth},             {-1, ShadeModel::smooth}};
    for (const auto& c : cases) {
        menuChoice(c.value);
        // A choice that changes something is the readout's last change.
        const bool changes =
            c.value == menuFlatShading || c.value == menuSmoothShading || c.value == menuResetLight;
        EXPECT_EQ(viewerRun.lastChange.kind, changes ? ChangeKind::menu : ChangeKind::none) << c.value;
        viewerRun.lastChange = startupSnapshot.run.lastChange;
        ViewerSnapshot expected = startupSnapshot;
        expected.state.shadeModel = c.shadeModel;
        EXPECT_TRUE(captureViewerState() == expected) << c.value;
    }
}

}  // namespace
