// The plain parts of dragging: where the readout sets its values (the hit test and the
// frame's box), a drag on a value or the marker stepping as the keys step, one undo
// step a drag, and a click's typed line.
#include "viewer_test.h"

#include "core/explain/light_grab.h"
#include "core/explain/solids.h"
#include "core/model/commands.h"
#include "core/model/history.h"
#include "core/setup/typed_keys.h"
#include "core/text/readout_layout.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

using DragTest = ViewerTest;

// A font whose every character is 5 pixels wide, in lines 10 apart: its padding is 4.
ReadoutFont evenFont()
{
    ReadoutFont font;
    font.lineHeight = 10;
    font.ascent = 8;
    font.descent = 2;
    for (Glyph& g : font.glyphs) g.advance = 5;
    return font;
}

TEST_F(DragTest, AValueIsFoundWhereTheReadoutSetsIt)
{
    const ReadoutFont font = evenFont();
    ReadoutText text;
    text.lines = {"Head", "camera\tat 30, 10"};
    text.values = {{1, 10, 2, ParameterId::cameraAzimuth, 0}, {1, 14, 2, ParameterId::cameraElevation, 0}};
    for (bool sizeLine : {false, true}) {
        SCOPED_TRACE(sizeLine ? "after the text size's line" : "no text size's line");
        ReadoutLayout layout;
        layout.lines = text.lines;
        if (sizeLine) layout.lines.insert(layout.lines.begin() + 1, "text size 4 needs a larger window: shown at 2");
        layout.sizeLine = sizeLine;
        int width = 0, height = 0;
        readoutSize(layout.lines, font, width, height);
        layout.box = {10, 20, width, height};
        // The values' column: "camera" and twice the padding; "at " before the 30. The
        // last line's band starts at the bottom padding.
        const int column = 10 + 4 + 6 * 5 + 2 * 4;
        const int thirty = column + 3 * 5, ten = column + 7 * 5, bottom = 20 + 4;
        const PixelBox box = readoutValueBox(layout, text.values[0], font);
        EXPECT_EQ(box.x, thirty);
        EXPECT_EQ(box.width, 10);
        EXPECT_EQ(box.y, bottom);
        EXPECT_EQ(box.height, 10);
        const struct {
            int x, y, value;
        } presses[] = {
            {thirty, bottom, 0},        {thirty + 9, bottom + 9, 0}, {thirty + 10, bottom, -1},
            {ten, bottom + 5, 1},       {ten + 9, bottom, 1},       {thirty - 1, bottom, -1},
            {thirty, bottom - 1, -1},   {thirty, bottom + 10, -1},  {column, bottom, -1},
        };
        for (const auto& p : presses)
            EXPECT_EQ(readoutValueAt(layout, text, font, p.x, p.y), p.value) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(DragTest, TheReadoutNamesEachValueItShows)
{
    viewer.readout = ReadoutMode::shown;
    const ReadoutText text = readoutText();
    // Each value's characters in its line, as the start-up state shows them.
    const struct {
        ParameterId id;
        int part;
        const char* shown;
    } expected[] = {
        {ParameterId::materialAmbient, 0, "0.3"}, {ParameterId::materialShininess, 0, "32"},
        {ParameterId::spotCutoff, 0, "180"},      {ParameterId::spotAttenuation, 2, "0"},
        {ParameterId::lightAzimuth, 0, "45"},     {ParameterId::spotElevation, 0, "-45"},
        {ParameterId::cameraElevation, 0, "10"},  {ParameterId::backgroundColor, 2, "0"},
    };
    for (const auto& e : expected) {
        int found = 0;
        for (const ReadoutValue& v : text.values)
            if (v.id == e.id && v.part == e.part) {
                ++found;
                EXPECT_EQ(text.lines[v.line].substr(v.begin, v.length), e.shown) << parameter(e.id).label;
            }
        EXPECT_EQ(found, 1) << parameter(e.id).label;
    }
    // 4 colours of the material, 3 of the light, 2 of the scene, 3 numbers each, and
    // the shininess, exponent, cutoff, 3 attenuations and 8 angles and distances.
    EXPECT_EQ(text.values.size(), 9u * 3 + 14);
}

TEST_F(DragTest, ADragOnAValueStepsItAsItsKeysAndIsOneUndoStep)
{
    PressTarget diffuse;
    diffuse.on = PressOn::value;
    diffuse.row = &parameter(ParameterId::materialDiffuse);
    diffuse.pixelsPerStep = 4;
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 50, diffuse);
    // Ten steps right: 0.6 is held at 1 after four; three back lower it from there.
    mouseMotionCommand(100 + 41, 50);
    EXPECT_EQ(viewer.currentMaterial.diffuse[0], 1.0f);
    for (int x = 140; x >= 128; --x) mouseMotionCommand(x, 53);
    EXPECT_EQ(viewer.currentMaterial.diffuse[0], ((1.0f - 0.1f) - 0.1f) - 0.1f);
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::valueDrag);
    EXPECT_EQ(mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 128, 53).clickedRow, nullptr);
    EXPECT_EQ(undoSteps(), 1u);
    undoChange();
    EXPECT_EQ(viewer.currentMaterial.diffuse[0], startupState.currentMaterial.diffuse[0]);
    EXPECT_EQ(readoutLines()[0], "Undone: Material Diffuse Red 0.7 to 0.6");
}

TEST_F(DragTest, AClickOnAValueTypesItsRowsLine)
{
    PressTarget green;
    green.on = PressOn::value;
    green.row = &parameter(ParameterId::materialAmbient);
    green.part = 1;
    green.pixelsPerStep = 4;
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 50, green);
    mouseMotionCommand(103, 47);  // less than a step's way
    const MouseAnswer answer = mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 103, 47);
    ASSERT_EQ(answer.clickedRow, green.row);
    EXPECT_EQ(undoSteps(), 0u);
    openTypedLineAt(*answer.clickedRow, answer.clickedPart);
    EXPECT_TRUE(viewerRun.typedLine.open);
    EXPECT_EQ(viewerRun.typedLine.text, "material ambient: 0.3, 0, 0, 1");
    EXPECT_EQ(viewerRun.typedLine.cursor, std::string("material ambient: 0.3, 0").size());
    openTypedLineAt(parameter(ParameterId::spotCutoff), 0);
    EXPECT_EQ(viewerRun.typedLine.text, "light spot cutoff: 180");
    EXPECT_EQ(viewerRun.typedLine.cursor, viewerRun.typedLine.text.size());
}

TEST_F(DragTest, TheMarkersDragMovesTheLightAndTheSpotThatFollowsIt)
{
    viewer.spotFollowsLight = 1;
    PressTarget marker;
    marker.on = PressOn::lightMarker;
    marker.pixelsPerStep = 4;
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 200, marker);
    // Two steps left (Ctrl+Left raises the azimuth), one down (Ctrl+Down lowers the
    // elevation), two degrees a step.
    mouseMotionCommand(200 - 9, 200 + 5);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 191, 205);
    EXPECT_EQ(viewer.lightTheta, 45 + 2 * 2);
    EXPECT_EQ(viewer.lightPhi, 45 - 2);
    EXPECT_EQ(viewer.spotTheta, 49 + 180);
    EXPECT_EQ(viewer.spotPhi, -43);
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(DragTest, TheMarkerIsGrabbedNearTheLightUnlessASolidHidesIt)
{
    int lx = 0, ly = 0;
    const LightStruct light = placedLight(viewer);
    ASSERT_TRUE(cameraPixel(pixelCamera(viewer, 500, 500),
                            {light.position[0], light.position[1], light.position[2]}, lx, ly));
    EXPECT_TRUE(onLightMarker(viewer, lx, ly, 500, 500, 8));
    EXPECT_TRUE(onLightMarker(viewer, lx + 6, ly - 5, 500, 500, 8));
    EXPECT_FALSE(onLightMarker(viewer, lx + 30, ly + 30, 500, 500, 8));
    // From the far side of the scene the front sphere stands between the camera and
    // the light, which is just above it.
    viewer.cameraTheta = 45 + 180;
    viewer.cameraPhi = -45;
    viewer.cameraDistance = 4;
    ASSERT_TRUE(cameraPixel(pixelCamera(viewer, 500, 500),
                            {light.position[0], light.position[1], light.position[2]}, lx, ly));
    EXPECT_FALSE(onLightMarker(viewer, lx, ly, 500, 500, 8));
}

// From behind the brass sphere (3 units back), on the line from the light through its
// centre: the sphere hides the light, but not once the brass copy is hidden.
TEST_F(DragTest, AHiddenBrassCopyHidesNoMarker)
{
    const LightStruct light = placedLight(viewer);
    const double towards[3] = {0 - light.position[0], 0 - light.position[1], -3 - light.position[2]};
    const double eye[3] = {light.position[0] + 2.2 * towards[0], light.position[1] + 2.2 * towards[1],
                           light.position[2] + 2.2 * towards[2]};
    const double distance = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
    viewer.cameraDistance = static_cast<float>(distance);
    viewer.cameraPhi = std::asin(eye[1] / distance) / degreesToRadians;
    viewer.cameraTheta = std::atan2(eye[2], eye[0]) / degreesToRadians + 360;
    int lx = 0, ly = 0;
    ASSERT_TRUE(cameraPixel(pixelCamera(viewer, 500, 500),
                            {light.position[0], light.position[1], light.position[2]}, lx, ly));
    EXPECT_FALSE(onLightMarker(viewer, lx, ly, 500, 500, 8));
    viewer.brassCopyShown = 0;
    EXPECT_TRUE(onLightMarker(viewer, lx, ly, 500, 500, 8));
}

}  // namespace
