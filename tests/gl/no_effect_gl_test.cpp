// Every note of the settings that do nothing, against the picture: in a state where
// the note holds, each setting it names is changed and the pixels that change are
// counted over the whole picture, each by the part it belongs to before or after (the
// front copy, the brass copy, the marker, the floors in their grey, the background, as
// the surfaces pass tells them apart): none may change, or none outside the part the
// note names. The readout
// and the pinned point's vectors, which show the settings themselves, are not drawn.
#include "gl_window.h"
#include "support/view_math.h"

#include "core/explain/no_effect.h"
#include "core/text/text_image.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using NoEffectGlTest = GlTest;

enum Part { frontCopy, brassCopy, marker, greyFloors, background, partCount };
const char* const partNames[] = {"front copy", "brass copy", "marker", "grey floors", "background"};

// A floor in its copy's material is part of that copy.
Part partOf(const unsigned char* flat)
{
    const Surface s = surfaceFromColour(flat);
    if (s == Surface::background) return background;
    if (s == Surface::lightMarker) return marker;
    const bool floor = s == Surface::frontFloor || s == Surface::brassFloor;
    if (floor && viewer.floorMaterial == FloorMaterial::grey) return greyFloors;
    return s >= Surface::brassSphere && s != Surface::frontFloor ? brassCopy : frontCopy;
}

struct Drawn {
    Frame pass, surfaces;
};

Drawn draw(FramePass pass)
{
    Drawn d;
    drawFrame(pass);
    d.pass = readBackBuffer();
    drawFrame(FramePass::surfaces);
    d.surfaces = readBackBuffer();
    return d;
}

// The pixels that differ by more than a step, by part: a pixel where the marker is,
// before or after, is the marker's, then the front copy's, then the brass copy's.
std::vector<int> changedPixels(const Drawn& before, const Drawn& after)
{
    std::vector<int> count(partCount, 0);
    for (std::size_t i = 0; i < before.pass.rgb.size(); i += 3) {
        bool changed = false;
        for (int c = 0; c < 3; ++c) changed = changed || std::abs(before.pass.rgb[i + c] - after.pass.rgb[i + c]) > 1;
        if (!changed) continue;
        const Part a = partOf(&before.surfaces.rgb[i]), b = partOf(&after.surfaces.rgb[i]);
        Part part = background;
        for (Part p : {marker, frontCopy, brassCopy, greyFloors})
            if (a == p || b == p) {
                part = p;
                break;
            }
        ++count[part];
    }
    return count;
}

bool noted(const char* note)
{
    const std::vector<std::string> notes = settingsWithNoEffect(viewer, currentLightModel(viewer));
    return std::find(notes.begin(), notes.end(), note) != notes.end();
}

void black(float c[4]) { c[0] = c[1] = c[2] = 0; }
void grey(float c[4], float v) { c[0] = c[1] = c[2] = v; }

// The spot aimed from the light's start-up place at a world point.
void aimAt(ViewerState& s, Vec3 point)
{
    const Vec3 d = normalized(point - sphere(s.lightTheta, s.lightPhi, s.lightDistance));
    s.spotPhi = std::asin(d[1]) / degreesToRadians;
    s.spotTheta = std::atan2(d[2], d[0]) / degreesToRadians;
}

// The front cube's top face: its middle, and a corner (the cube stands at z = 1,
// turned 45 degrees about y, its side 0.5).
const Vec3 cubeTop = {0, 0.25, 1}, cubeCorner = {0, 0.25, 1 + 0.25 * std::sqrt(2.0)};

// A cone of 10 degrees on the middle of the cube's top face: it crosses the face but
// holds none of its corners, nor any other vertex of the scene.
void emptyCone(ViewerState& s)
{
    s.light0.spotCutoff = 10;
    aimAt(s, cubeTop);
}

void floorsInTheCopies(ViewerState& s)
{
    s.floorShown = 1;
    s.floorMaterial = FloorMaterial::copy;
}

struct Change {
    const char* what;
    void (*edit)(ViewerState&);
};

struct Row {
    const char* note;
    void (*holds)(ViewerState&);
    std::vector<Change> changes;
    std::vector<Part> mayChange;  // the parts the note leaves out
    std::vector<FramePass> passes = {FramePass::picture};
    // True of OpenGL's picture alone, which lights the vertices: said in its view alone.
    bool openGLsPictureAlone = false;
};

const Change lightColours[] = {
    {"light ambient", [](ViewerState& s) { grey(s.light0.ambient, 0.5f); }},
    {"light diffuse", [](ViewerState& s) { grey(s.light0.diffuse, 0.5f); }},
    {"light specular", [](ViewerState& s) { grey(s.light0.specular, 0.5f); }},
};

std::vector<Row> rows()
{
    const auto none = [](ViewerState&) {};
    const std::vector<Part> allButTheFrontCopy = {brassCopy, marker, greyFloors, background};
    return {
        {"spot exponent does nothing at cutoff 180; the aim turns only the marker", none,
         {{"spot exponent", [](ViewerState& s) { s.light0.spotExponent = 5; }}},
         {}},
        {"spot exponent does nothing at cutoff 180; the aim turns only the marker", none,
         {{"spot azimuth", [](ViewerState& s) { s.spotTheta += 20; }},
          {"spot elevation", [](ViewerState& s) { s.spotPhi += 30; }}},
         {marker}},
        {"light colours and spot exponent do nothing: the spot cone holds no vertex", emptyCone,
         {lightColours[0], lightColours[1], lightColours[2],
          {"spot exponent", [](ViewerState& s) { s.light0.spotExponent = 2; }}},
         {},
         {FramePass::picture},
         true},
        {"material diffuse, specular, shininess do nothing: the cone holds no vertex", emptyCone,
         {{"material diffuse", [](ViewerState& s) { grey(s.currentMaterial.diffuse, 0.3f); }},
          {"material specular", [](ViewerState& s) { grey(s.currentMaterial.specular, 0.3f); }},
          {"shininess", [](ViewerState& s) { s.currentMaterial.shininess = 5; }}},
         {},
         {FramePass::picture},
         true},
        {"material specular and shininess do nothing: light specular is black",
         [](ViewerState& s) { black(s.light0.specular); },
         {{"material specular", [](ViewerState& s) { grey(s.currentMaterial.specular, 0.3f); }},
          {"shininess", [](ViewerState& s) { s.currentMaterial.shininess = 5; }}},
         {}},
        // The marker's own light keeps a highlight, which the viewer moves: seen from
        // behind the marker, close.
        {"the local viewer does nothing on both copies: light specular is black",
         [](ViewerState& s) {
             black(s.light0.specular);
             s.cameraTheta = 135;
             s.cameraDistance = 2;
         },
         {{"local viewer", [](ViewerState& s) { s.localViewer = 0; }}},
         {marker}},
        // With the brass copy hidden, the front copy is the picture's only one.
        {"the local viewer does nothing on the front copy: light specular is black",
         [](ViewerState& s) {
             black(s.light0.specular);
             s.brassCopyShown = 0;
             s.cameraTheta = 135;
             s.cameraDistance = 2;
         },
         {{"local viewer", [](ViewerState& s) { s.localViewer = 0; }}},
         {marker}},
        {"shininess does nothing: material specular is black", [](ViewerState& s) { black(s.currentMaterial.specular); },
         {{"shininess", [](ViewerState& s) { s.currentMaterial.shininess = 5; }}},
         {}},
        {"light specular does nothing on the front copy: its specular is black",
         [](ViewerState& s) { black(s.currentMaterial.specular); }, {lightColours[2]}, allButTheFrontCopy},
        {"light and scene ambient do nothing on the front copy: its ambient is black",
         [](ViewerState& s) { black(s.currentMaterial.ambient); },
         {lightColours[0], {"scene ambient", [](ViewerState& s) { grey(s.sceneAmbient, 0.5f); }}},
         allButTheFrontCopy},
        // The front floor in the copy's material is part of the copy; in its grey, not.
        {"light and scene ambient do nothing on the front copy: its ambient is black",
         [](ViewerState& s) {
             black(s.currentMaterial.ambient);
             floorsInTheCopies(s);
         },
         {lightColours[0], {"scene ambient", [](ViewerState& s) { grey(s.sceneAmbient, 0.5f); }}},
         allButTheFrontCopy},
        {"light and scene ambient do nothing on the front solids: their ambient is black",
         [](ViewerState& s) {
             black(s.currentMaterial.ambient);
             s.floorShown = 1;
         },
         {lightColours[0], {"scene ambient", [](ViewerState& s) { grey(s.sceneAmbient, 0.5f); }}},
         allButTheFrontCopy},
        {"material ambient does nothing: light and scene ambient are black",
         [](ViewerState& s) { black(s.sceneAmbient); },
         {{"material ambient", [](ViewerState& s) { grey(s.currentMaterial.ambient, 0.5f); }}},
         {}},
        {"material diffuse does nothing: light diffuse is black", [](ViewerState& s) { black(s.light0.diffuse); },
         {{"material diffuse", [](ViewerState& s) { grey(s.currentMaterial.diffuse, 0.3f); }}},
         {}},
        {"light diffuse does nothing on the front copy: its diffuse is black",
         [](ViewerState& s) { black(s.currentMaterial.diffuse); }, {lightColours[1]}, allButTheFrontCopy},
        {"light diffuse does nothing on the front copy: its diffuse is black",
         [](ViewerState& s) {
             black(s.currentMaterial.diffuse);
             floorsInTheCopies(s);
         },
         {lightColours[1]},
         allButTheFrontCopy},
        {"light diffuse does nothing on the front solids: their diffuse is black",
         [](ViewerState& s) {
             black(s.currentMaterial.diffuse);
             s.floorShown = 1;
         },
         {lightColours[1]},
         allButTheFrontCopy},
        // With the light's ambient on, which attenuation would weaken with distance.
        {"attenuation is 1 at every distance: factors 1, 0, 0", [](ViewerState& s) { grey(s.light0.ambient, 0.5f); },
         {{"light distance", [](ViewerState& s) { s.lightDistance = 2; }}},
         {marker},
         {FramePass::ambient}},
        {"attenuation does nothing: the light is directional", [](ViewerState& s) { s.light0.position[3] = 0; },
         {{"constant attenuation", [](ViewerState& s) { s.light0.constantAttenuation = 2; }},
          {"linear attenuation", [](ViewerState& s) { s.light0.linearAttenuation = 1; }},
          {"quadratic attenuation", [](ViewerState& s) { s.light0.quadraticAttenuation = 1; }}},
         {}},
        {"light distance moves only the marker: the light is directional",
         [](ViewerState& s) { s.light0.position[3] = 0; },
         {{"light distance", [](ViewerState& s) { s.lightDistance = 1.5f; }}},
         {marker}},
        // Attenuated, so that the place does change the ambient.
        {"light place matters for ambient and the marker only: diffuse, specular black",
         [](ViewerState& s) {
             black(s.light0.diffuse);
             black(s.light0.specular);
             grey(s.light0.ambient, 0.5f);
             s.light0.linearAttenuation = 1;
         },
         {{"light azimuth", [](ViewerState& s) { s.lightTheta += 30; }},
          {"light elevation", [](ViewerState& s) { s.lightPhi -= 20; }},
          {"light distance", [](ViewerState& s) { s.lightDistance = 1.5f; }}},
         {marker},
         {FramePass::diffuse, FramePass::specular}},
    };
}

// In OpenGL's own view, and in the equation's, whose picture the difference and the
// split are made of: there a note true of OpenGL's picture alone is not said, and the
// term passes are OpenGL's alone, drawn in its view.
TEST_F(NoEffectGlTest, EachNoteIsTrueOfThePicture)
{
    std::vector<std::string> tested;
    for (const LightingView view : {LightingView::vertices, LightingView::pixels}) {
        for (const Row& row : rows()) {
            SCOPED_TRACE(row.note);
            SCOPED_TRACE(view == LightingView::vertices ? "lit at the vertices" : "lit at every pixel");
            tested.push_back(row.note);
            for (const Change& change : row.changes) {
                SCOPED_TRACE(change.what);
                viewer = glStartupState().state;
                viewer.lightingView = view;
                row.holds(viewer);
                if (view != LightingView::vertices && row.openGLsPictureAlone) {
                    EXPECT_FALSE(noted(row.note));
                    continue;
                }
                ASSERT_TRUE(noted(row.note));
                for (FramePass pass : row.passes) {
                    if (view != LightingView::vertices && pass != FramePass::picture) continue;
                    const ViewerState state = viewer;
                    const Drawn before = draw(pass);
                    change.edit(viewer);
                    EXPECT_TRUE(noted(row.note));
                    const std::vector<int> changed = changedPixels(before, draw(pass));
                    for (int p = 0; p < partCount; ++p)
                        if (std::find(row.mayChange.begin(), row.mayChange.end(), Part(p)) == row.mayChange.end()) {
                            EXPECT_EQ(changed[p], 0) << partNames[p] << ", pass " << int(pass);
                        }
                    viewer = state;
                }
            }
        }
    }
    // Every note of the table is tested.
    const NoEffectTable table = noEffectRules();
    for (std::size_t i = 0; i < table.count; ++i)
        EXPECT_NE(std::find(tested.begin(), tested.end(), table.rows[i].note), tested.end()) << table.rows[i].note;
}

// The parts that the notes leave out do change, and a cone that holds a vertex lights
// it: without its part named, each note would be false.
TEST_F(NoEffectGlTest, ThePartsANoteLeavesOutDoChange)
{
    const struct {
        const char* what;
        void (*setUp)(ViewerState&);
        void (*edit)(ViewerState&);
        Part part;
        int atLeast;
        FramePass pass;
    } cases[] = {
        {"the aim at cutoff 180", [](ViewerState&) {}, [](ViewerState& s) { s.spotPhi += 30; }, marker, 50,
         FramePass::picture},
        {"the local viewer, light specular black",
         [](ViewerState& s) {
             black(s.light0.specular);
             s.cameraTheta = 135;
             s.cameraDistance = 2;
         },
         [](ViewerState& s) { s.localViewer = 0; }, marker, 100, FramePass::picture},
        {"light specular, material specular black", [](ViewerState& s) { black(s.currentMaterial.specular); },
         [](ViewerState& s) { grey(s.light0.specular, 0.5f); }, brassCopy, 1000, FramePass::picture},
        {"light ambient, material ambient black", [](ViewerState& s) { black(s.currentMaterial.ambient); },
         [](ViewerState& s) { grey(s.light0.ambient, 0.5f); }, brassCopy, 1000, FramePass::picture},
        {"scene ambient, material ambient black", [](ViewerState& s) { black(s.currentMaterial.ambient); },
         [](ViewerState& s) { grey(s.sceneAmbient, 0.5f); }, marker, 50, FramePass::picture},
        {"light diffuse, material diffuse black", [](ViewerState& s) { black(s.currentMaterial.diffuse); },
         [](ViewerState& s) { grey(s.light0.diffuse, 0.5f); }, brassCopy, 1000, FramePass::picture},
        {"the distance of a directional light", [](ViewerState& s) { s.light0.position[3] = 0; },
         [](ViewerState& s) { s.lightDistance = 1.5f; }, marker, 50, FramePass::picture},
        {"the distance, attenuated", [](ViewerState& s) {
             grey(s.light0.ambient, 0.5f);
             s.light0.linearAttenuation = 1;
         },
         [](ViewerState& s) { s.lightDistance = 2; }, frontCopy, 1000, FramePass::ambient},
        {"light diffuse on the grey floors, material diffuse black",
         [](ViewerState& s) {
             black(s.currentMaterial.diffuse);
             s.floorShown = 1;
         },
         [](ViewerState& s) { grey(s.light0.diffuse, 0.5f); }, greyFloors, 1000, FramePass::picture},
        {"scene ambient on the grey floors, material ambient black",
         [](ViewerState& s) {
             black(s.currentMaterial.ambient);
             s.floorShown = 1;
         },
         [](ViewerState& s) { grey(s.sceneAmbient, 0.5f); }, greyFloors, 1000, FramePass::picture},
        {"light diffuse in a cone on the cube's corner",
         [](ViewerState& s) {
             s.light0.spotCutoff = 10;
             aimAt(s, cubeCorner);
         },
         [](ViewerState& s) { grey(s.light0.diffuse, 0.5f); }, frontCopy, 10, FramePass::picture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewer = glStartupState().state;
        c.setUp(viewer);
        const Drawn before = draw(c.pass);
        c.edit(viewer);
        EXPECT_GE(changedPixels(before, draw(c.pass))[c.part], c.atLeast) << partNames[c.part];
    }
    // Nor is a note said where it would not hold.
    viewer = glStartupState().state;
    viewer.light0.spotCutoff = 10;
    aimAt(viewer, cubeCorner);
    EXPECT_FALSE(noted("light colours and spot exponent do nothing: the spot cone holds no vertex"));
    viewer = glStartupState().state;
    black(viewer.light0.diffuse);
    black(viewer.light0.specular);
    EXPECT_FALSE(noted("light place matters for ambient and the marker only: diffuse, specular black"));
    viewer = glStartupState().state;
    black(viewer.currentMaterial.ambient);
    black(viewer.currentMaterial.diffuse);
    viewer.floorShown = 1;
    EXPECT_FALSE(noted("light and scene ambient do nothing on the front copy: its ambient is black"));
    EXPECT_FALSE(noted("light diffuse does nothing on the front copy: its diffuse is black"));
}

// The cone on the middle of the cube's top face crosses it between the corners: the
// equation lights the face there, so in every view that shows the equation's picture
// the light's colours and the material's change the picture, and the cone's notes
// are not said; in OpenGL's own view they are, and nothing changes.
TEST_F(NoEffectGlTest, TheConesNotesAreSaidInOpenGLsViewAlone)
{
    const char* const notes[] = {"light colours and spot exponent do nothing: the spot cone holds no vertex",
                                 "material diffuse, specular, shininess do nothing: the cone holds no vertex"};
    // Black, so that the difference, which the map shows alike from 32/255 on, falls
    // to none where the cone lights the face.
    const Change changes[] = {{"light diffuse", [](ViewerState& s) { black(s.light0.diffuse); }},
                              {"material diffuse", [](ViewerState& s) { black(s.currentMaterial.diffuse); }}};
    for (const LightingView view :
         {LightingView::vertices, LightingView::pixels, LightingView::difference, LightingView::split}) {
        SCOPED_TRACE("view " + std::to_string(static_cast<int>(view)));
        viewer = glStartupState().state;
        viewer.lightingView = view;
        emptyCone(viewer);
        // The spot's edge, the same before and after, would cover much of the small
        // patch that the cone lights.
        viewer.spotEdgeShown = 0;
        for (const char* note : notes) EXPECT_EQ(noted(note), view == LightingView::vertices) << note;
        if (view == LightingView::split) continue;  // the cube is in the split's left half, OpenGL's
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            const ViewerState state = viewer;
            const Drawn before = draw(FramePass::picture);
            change.edit(viewer);
            const int changed = changedPixels(before, draw(FramePass::picture))[frontCopy];
            // The cone lights about 360 pixels of the face.
            if (view == LightingView::vertices)
                EXPECT_EQ(changed, 0);
            else
                EXPECT_GT(changed, 300);
            viewer = state;
        }
    }
}

// Narrow spots aimed near seeded points of the scene from seeded places: wherever the
// cone is said to hold no vertex, the light's colours change no pixel; and it is said
// of some of them (the cone then crosses a face between its vertices, or misses).
TEST_F(NoEffectGlTest, ASpotSaidToHoldNoVertexLightsNothing)
{
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> unit(0, 1);
    int empty = 0;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        viewer = glStartupState().state;
        viewer.lightTheta = 360 * unit(random);
        viewer.lightPhi = 10 + 60 * unit(random);
        viewer.lightDistance = static_cast<float>(0.8 + 1.5 * unit(random));
        viewer.light0.spotCutoff = static_cast<float>(2 + 2 * static_cast<int>(8 * unit(random)));
        aimAt(viewer, {3 * unit(random) - 1.5, 1.6 * unit(random) - 0.8, 5 * unit(random) - 3.5});
        if (!noted("light colours and spot exponent do nothing: the spot cone holds no vertex")) continue;
        ++empty;
        const Drawn before = draw(FramePass::picture);
        grey(viewer.light0.ambient, 0.5f);
        grey(viewer.light0.diffuse, 0.5f);
        grey(viewer.light0.specular, 0.5f);
        const std::vector<int> changed = changedPixels(before, draw(FramePass::picture));
        for (int p = 0; p < partCount; ++p) EXPECT_EQ(changed[p], 0) << partNames[p];
    }
    EXPECT_GT(empty, 5);
    EXPECT_LT(empty, 60);
}

// Each note fits the readout of a 500 by 500 window beside its label.
TEST_F(NoEffectGlTest, EveryNoteFitsTheReadout)
{
    ASSERT_TRUE(readoutFontReady());
    const NoEffectTable table = noEffectRules();
    for (std::size_t i = 0; i < table.count; ++i) {
        int width, height;
        readoutSize({std::string("note\t") + table.rows[i].note}, readoutFontAt(1), width, height);
        EXPECT_LE(width, 500 - 2 * 4) << table.rows[i].note;
    }
}

}  // namespace
