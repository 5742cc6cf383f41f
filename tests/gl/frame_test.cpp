#include "gl_window.h"
#include "support/images.h"
#include "support/view_math.h"

#include "core/model/commands.h"
#include "gl/frame.h"
#include "gl/lighting.h"
#include "core/model/state.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

using FrameTest = GlTest;

Vec3 eyePosition() { return sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance); }

void expectNear(const GLfloat* seen, Vec4 expected, int count, const char* what)
{
    for (int i = 0; i < count; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << what << "[" << i << "]";
}

// OpenGL keeps a light's position and spot direction in eye coordinates: the world
// values the frame computed, transformed by the camera.
TEST_F(FrameTest, TheLightIsPlacedFromItsAnglesInWorldCoordinates)
{
    viewer.lightTheta = 100;
    viewer.lightPhi = 20;
    viewer.lightDistance = 2.5f;
    viewer.spotTheta = 10;
    viewer.spotPhi = -30;
    viewer.cameraTheta = 70;
    drawFrame();

    const Mat4 view = lookAtOrigin(eyePosition());
    const Vec3 light = sphere(100, 20, 2.5), spot = sphere(10, -30, 1);
    GLfloat v[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, v);
    expectNear(v, transform(view, {light[0], light[1], light[2], 1}), 4, "position");
    glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, v);
    expectNear(v, transform(view, {spot[0], spot[1], spot[2], 0}), 3, "direction");
    expectNear(placedLight(viewer).position, {light[0], light[1], light[2], 1}, 4, "placed position");
    expectNear(placedLight(viewer).spotDirection, {spot[0], spot[1], spot[2], 0}, 3, "placed direction");

    // The marker's own light shines from +y, and is on only while the marker is drawn.
    glGetLightfv(GL_LIGHT1, GL_POSITION, v);
    expectNear(v, transform(view, {0, 1, 0, 0}), 4, "marker light");
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

TEST_F(FrameTest, EditedLightValuesReachOpenGLOnTheNextFrame)
{
    keyboardCommand('t', GLUT_ACTIVE_ALT);
    keyboardCommand('q' - 96, GLUT_ACTIVE_CTRL);
    keyboardCommand('k' - 96, GLUT_ACTIVE_CTRL);
    keyboardCommand('x' - 96, GLUT_ACTIVE_CTRL);
    for (int i = 0; i < 44; ++i) keyboardCommand('c', GLUT_ACTIVE_ALT);
    drawFrame();
    GLfloat v[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
    expectNear(v, {0.9, 1, 1, 1}, 4, "diffuse");
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, v);
    expectNear(v, {0.1, 0, 0, 1}, 4, "ambient");
    glGetLightfv(GL_LIGHT0, GL_LINEAR_ATTENUATION, v);
    EXPECT_FLOAT_EQ(v[0], 0.1f);
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, v);
    EXPECT_FLOAT_EQ(v[0], 0.1f);
    // OpenGL takes no cutoff between 90 and 180: 92 lights like 180.
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, v);
    EXPECT_EQ(v[0], 180);
    keyboardCommand('c', GLUT_ACTIVE_ALT);
    drawFrame();
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, v);
    EXPECT_EQ(v[0], 90);
}

// One frame, then whether OpenGL took it without an error and holds the cutoff and
// the front copy's shininess that the test expects drawn.
::testing::AssertionResult drawnWithoutAnError(float expectedCutoff, float expectedShininess)
{
    drawFrame();
    const GLenum error = glGetError();
    GLfloat drawnCutoff, front, back;
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &drawnCutoff);
    // The frame ends with the marker's material; send the front copy's again to see it.
    applyMaterial(viewer.currentMaterial);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &front);
    glGetMaterialfv(GL_BACK, GL_SHININESS, &back);
    if (error != GL_NO_ERROR || drawnCutoff != expectedCutoff || front != expectedShininess ||
        back != front)
        return ::testing::AssertionFailure()
               << "stored cutoff " << viewer.light0.spotCutoff << ", shininess "
               << viewer.currentMaterial.shininess << ": error 0x" << std::hex << error << std::dec
               << ", drawn cutoff " << drawnCutoff << ", shininess " << front << " / " << back;
    return ::testing::AssertionSuccess();
}

// The stored values at and beside the edges of what OpenGL takes (a cutoff of 0 to 90
// or 180, a shininess of 0 to 128) and at the editors' limits. unit_tests maps every
// stored value that the keys reach (KeyboardTest).
TEST_F(FrameTest, CutoffsAndShininessesAtTheEdgesAreDrawnWithoutAnError)
{
    const struct {
        float stored, drawn;
    } cutoffs[] = {{1, 1}, {2, 2}, {89, 89}, {90, 90}, {90.5f, 180}, {91, 180}, {179, 180}, {180, 180}};
    for (const auto& c : cutoffs) {
        viewer.light0.spotCutoff = c.stored;
        EXPECT_TRUE(drawnWithoutAnError(c.drawn, 32));
    }
    viewer.light0.spotCutoff = 180;
    const struct {
        float stored, drawn;
    } shininesses[] = {{1, 1}, {2, 2}, {127, 127}, {128, 128}, {128.5f, 128}, {129, 128}, {999, 128}, {1000, 128}};
    for (const auto& s : shininesses) {
        viewer.currentMaterial.shininess = s.stored;
        EXPECT_TRUE(drawnWithoutAnError(180, s.drawn));
    }
}

RgbImage frameImage()
{
    const Frame f = readBackBuffer();
    return {f.width, f.height, f.rgb};
}

// A spot that shines away from most of the scene, so that a 90 degree cone leaves
// much of it dark where the 180 degree one lights it.
void aimTheSpotUpwards()
{
    viewer.spotTheta = 225;
    viewer.spotPhi = 40;
}

// The same settings give the same picture, whatever path led to them: a cutoff of 100
// reached from 180 and from 90 both light like 180.
TEST_F(FrameTest, ThePictureDependsOnlyOnTheSettings)
{
    aimTheSpotUpwards();
    drawFrame();
    const RgbImage wide = frameImage();

    for (int i = 0; i < 40; ++i) keyboardCommand('c', GLUT_ACTIVE_ALT);
    ASSERT_EQ(viewer.light0.spotCutoff, 100);
    drawFrame();
    const RgbImage fromAbove = frameImage();

    for (int i = 0; i < 5; ++i) keyboardCommand('c', GLUT_ACTIVE_ALT);
    ASSERT_EQ(viewer.light0.spotCutoff, 90);
    drawFrame();
    const RgbImage ninety = frameImage();

    for (int i = 0; i < 5; ++i) keyboardCommand('c' - 96, GLUT_ACTIVE_CTRL);
    ASSERT_EQ(viewer.light0.spotCutoff, 100);
    drawFrame();
    const RgbImage fromBelow = frameImage();

    EXPECT_GT(countDifferentPixels(wide, ninety, 8), 1000) << "the 90 degree cone should darken part of the scene";
    EXPECT_EQ(countDifferentPixels(fromAbove, wide, 2), 0);
    EXPECT_EQ(countDifferentPixels(fromBelow, wide, 2), 0);
}

Material material(const MaterialStruct& m)
{
    return {{m.ambient[0], m.ambient[1], m.ambient[2]},
            {m.diffuse[0], m.diffuse[1], m.diffuse[2]},
            {m.specular[0], m.specular[1], m.specular[2]},
            {m.emission[0], m.emission[1], m.emission[2]},
            m.shininess};
}

// The front sphere's point nearest the camera lies under the window's centre, since
// the camera looks at the origin; its colour follows from the lighting equation.
Vec3 frontSphereCentreColour(const MaterialStruct& m)
{
    const Vec3 eye = eyePosition();
    const Vec3 normal = normalized(eye);
    return litColour(material(m), 0.4 * normal, normal, eye, sphere(viewer.lightTheta, viewer.lightPhi, viewer.lightDistance),
                     viewer.sceneAmbient[0]);
}

constexpr double tolerance = 0.03;  // 8-bit rounding and the sphere's facets

TEST_F(FrameTest, PixelsShowTheBackgroundTheFrontCopyTheRearCopyAndTheMarker)
{
    drawFrame();
    const Frame frame = readBackBuffer();
    EXPECT_TRUE(probe(frame, 0, 0, {0, 0, 0}, 0.01));
    EXPECT_TRUE(probe(frame, 499, 499, {0, 0, 0}, 0.01));
    EXPECT_TRUE(probe(frame, 250, 250, frontSphereCentreColour(redPlastic), tolerance));

    // The rear copy's sphere, brass: red over green over blue. Its centre falls a few
    // pixels beyond the right edge, and its outline reaches some 39 pixels in.
    const Vec3 eye = eyePosition();
    const auto rear = project({0, 0, -3}, eye, 500, 500);
    ASSERT_GT(rear[0], 499);
    const auto brassy = frame.at(int(rear[0]) - 20, int(rear[1]));
    EXPECT_GT(brassy[0], brassy[1]);
    EXPECT_GT(brassy[1], brassy[2]);
    EXPECT_GT(brassy[0], 0.2);

    // The marker sits at the light and shows yellow, lit by its own light.
    const auto marker = project(sphere(45, 45, 1), eye, 500, 500);
    bool yellow = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const auto c = frame.at(int(marker[0]) + dx, int(marker[1]) + dy);
            yellow = yellow || (c[0] > 0.4 && c[1] > 0.4 && c[2] < 0.1 && std::fabs(c[0] - c[1]) < 0.05);
        }
    EXPECT_TRUE(yellow) << "no yellow near " << marker[0] << ", " << marker[1];
}

// The marker has a light of its own, white and straight from above: seen close up,
// from behind its apex, its upper side shines and its lower side shows only its
// emission and the ambient light (the spotlight sits inside it, at its base).
TEST_F(FrameTest, TheMarkerIsLitFromAboveByItsOwnLight)
{
    viewer.lightTheta = viewer.cameraTheta;
    viewer.lightPhi = viewer.cameraPhi;
    viewer.lightDistance = 3;
    viewer.spotTheta = viewer.cameraTheta + 180;
    viewer.spotPhi = -viewer.cameraPhi;
    drawFrame();
    const Frame frame = readBackBuffer();
    // The marker's axis points at the camera, so it covers the window's centre; its
    // base, of radius 0.05 a unit away, some 27 pixels around it.
    const double unlit = markerMaterial.emission[0] + markerMaterial.ambient[0] * viewer.sceneAmbient[0];
    EXPECT_TRUE(probe(frame, 250, 250 - 15, {unlit, unlit, 0}, tolerance));
    // The upper side's normal is within 15 degrees of straight up: the diffuse term
    // alone brings it to 0.45 + 0.75 * cos 15 degrees, beyond 1.
    EXPECT_TRUE(probe(frame, 250, 250 + 15, {1, 1, 0}, tolerance));
}

TEST_F(FrameTest, EditedMaterialShowsOnTheNextFrame)
{
    for (int i = 0; i < 3; ++i) keyboardCommand('A', 0);
    keyboardCommand('S', 0);
    drawFrame();
    EXPECT_TRUE(probe(readBackBuffer(), 250, 250, frontSphereCentreColour(viewer.currentMaterial), tolerance));

    menuChoice(menuBrass);
    drawFrame();
    EXPECT_TRUE(probe(readBackBuffer(), 250, 250, frontSphereCentreColour(brass), tolerance));
}

TEST_F(FrameTest, ACameraAtThePoleStillDrawsTheFrame)
{
    for (double phi : {90.0, -90.0}) {
        viewer.cameraPhi = phi;
        drawFrame();
        const Frame frame = readBackBuffer();
        EXPECT_TRUE(probe(frame, 0, 0, {0, 0, 0}, 0.01)) << phi;
        // The scene is there: straight below or above the eye, the front sphere's
        // nearest point, lit as the equation says.
        EXPECT_TRUE(probe(frame, 250, 250, frontSphereCentreColour(redPlastic), tolerance)) << phi;
    }
}

TEST_F(FrameTest, AWideWindowIsNotStretched)
{
    viewer.cameraPhi = 80;  // from above the solids stand apart, so the sphere's outline is its own
    glutReshapeWindow(800, 400);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != 800; ++i) glutMainLoopEvent();
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), 800);
    setProjection(800, 400);
    drawFrame();
    const Frame frame = readBackBuffer();
    // Measure the front sphere's extent along the row and the column through the centre.
    const auto isLit = [&](int x, int y) { return frame.at(x, y)[0] > 0.02; };
    int left = 400, right = 400, bottom = 200, top = 200;
    while (left > 0 && isLit(left - 1, 200)) --left;
    while (right < 799 && isLit(right + 1, 200)) ++right;
    while (bottom > 0 && isLit(400, bottom - 1)) --bottom;
    while (top < 399 && isLit(400, top + 1)) ++top;
    // Its projected size, by hand: radius 0.4 at the camera's distance of 4, in a
    // 50 degree field over the window's height.
    const double expected = 400 * std::tan(std::asin(0.4 / 4)) / std::tan(25 * M_PI / 180);
    EXPECT_NEAR(top - bottom + 1, expected, 3);
    EXPECT_NEAR(right - left + 1, top - bottom + 1, 2);
    glutReshapeWindow(500, 500);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != 500; ++i) glutMainLoopEvent();
}

}  // namespace
