#include "viewer_test.h"

#include "core/commands.h"
#include "core/materials.h"
#include "core/state.h"

#include <GL/freeglut.h>

#include <cstring>

namespace {

using MouseTest = ViewerTest;

TEST_F(MouseTest, OnlyALeftPressStartsADrag)
{
    EXPECT_FALSE(mouseMotionCommand(300, 300));
    EXPECT_EQ(viewer.cameraTheta, 30);

    mouseButtonCommand(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10);
    EXPECT_EQ(dragging, 0);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 200);
    EXPECT_EQ(dragging, 1);
    EXPECT_EQ(lastMouseX, 100);
    EXPECT_EQ(lastMouseY, 200);
    // A middle press during the drag ends it.
    mouseButtonCommand(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 100, 200);
    EXPECT_EQ(dragging, 0);
    EXPECT_FALSE(mouseMotionCommand(150, 250));
    EXPECT_EQ(viewer.cameraTheta, 30);

    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(dragging, 0);
}

TEST_F(MouseTest, HalfADegreeAPixelTruncatedTowardsZero)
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
        EXPECT_EQ(lastMouseX, 250 + c.dx);
        EXPECT_EQ(lastMouseY, 250 + c.dy);
    }
}

TEST_F(MouseTest, OnePixelStepsNeverTurnTheCamera)
{
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    for (int i = 1; i <= 400; ++i) EXPECT_TRUE(mouseMotionCommand(i, i));
    EXPECT_EQ(viewer.cameraTheta, 30);
    EXPECT_EQ(viewer.cameraPhi, 10);
}

TEST_F(MouseTest, EachTestRunsOncePerEvent)
{
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    mouseMotionCommand(1500, 0);  // 750 degrees: one subtraction leaves 420
    EXPECT_EQ(viewer.cameraTheta, 420);
    mouseMotionCommand(1500, 0);
    EXPECT_EQ(viewer.cameraTheta, 60);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 32767, 32767);
    mouseMotionCommand(-32767, -32767);  // -32767 degrees
    EXPECT_EQ(viewer.cameraTheta, 60 - 32767 + 360);
    EXPECT_EQ(viewer.cameraPhi, -90);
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
        EXPECT_EQ(lastChange.kind, ChangeKind::menu);
        EXPECT_EQ(lastChange.menuValue, c.value);
        ViewerSnapshot expected = startupSnapshot;
        expected.lastChange = lastChange;
        expected.state.localViewer = c.localViewer;
        expected.state.twoSidedLighting = c.twoSided;
        expected.state.light0.position[3] = c.w;
        EXPECT_TRUE(captureViewerState() == expected) << c.value;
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
        expected.lastChange = lastChange;
        expected.state.currentMaterial = library.rows[i].material;
        EXPECT_TRUE(captureViewerState() == expected) << library.rows[i].name;
        EXPECT_EQ(lastChange.menuValue, menuFirstMaterial + static_cast<int>(i));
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
        EXPECT_EQ(lastChange.kind, changes ? ChangeKind::menu : ChangeKind::none) << c.value;
        lastChange = startupSnapshot.lastChange;
        ViewerSnapshot expected = startupSnapshot;
        expected.state.shadeModel = c.shadeModel;
        EXPECT_TRUE(captureViewerState() == expected) << c.value;
    }
}

}  // namespace
