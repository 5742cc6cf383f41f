/*
 * Pins the numbers that the scene is built from: the conversion of angles to a point, the material
 * and light presets, the start-up state, the copy functions and the limits applied to values for
 * drawing. Presets and steps are compared exactly, mostly through expectQuad, while the table of
 * sphere points allows a small tolerance. Only the test of the live viewer needs the fixture; the
 * others read constants or call functions on their own data.
 */
#include "viewer_test.h"

#include "core/model/state.h"

#include <cmath>
#include <cstring>

namespace {

// Angles in degrees and a radius, with the point expected for them.
struct SphereCase {
    double theta, phi, r;
    float x, y, z;
};

// The point is x = r cos(theta) cos(phi), y = r sin(phi), z = r sin(theta) cos(phi). For 30, 10, 4
// that is 0.866025 * 0.984808 * 4 = 3.41147, 0.173648 * 4 = 0.694593 and 0.5 * 0.984808 * 4 =
// 1.96962.
TEST(SpherePoint, AzimuthFromXTowardsZAndElevationUp)
{
    const SphereCase cases[] = {
        {0, 0, 1, 1, 0, 0},
        {90, 0, 1, 0, 0, 1},
        {180, 0, 2, -2, 0, 0},
        {0, 90, 3, 0, 3, 0},
        {0, -90, 1, 0, -1, 0},
        // The initial camera, light and spot direction.
        {30, 10, 4, 3.41147f, 0.694593f, 1.96962f},
        {45, 45, 1, 0.5f, 0.707107f, 0.5f},
        {225, -45, 1, -0.5f, -0.707107f, -0.5f},
    };
    for (const SphereCase& c : cases) {
        float p[3];
        spherePoint(c.theta, c.phi, c.r, p);
        // The tolerance is needed because the table holds about six digits, and because the cosine
        // of 90 degrees computed in double is a tiny number instead of zero.
        EXPECT_NEAR(p[0], c.x, 1e-5) << c.theta << ", " << c.phi;
        EXPECT_NEAR(p[1], c.y, 1e-5) << c.theta << ", " << c.phi;
        EXPECT_NEAR(p[2], c.z, 1e-5) << c.theta << ", " << c.phi;
    }
}

TEST(SpherePoint, ComputedInDoubleAndRoundedOnceToFloat)
{
    // Float arithmetic would round each factor; the stored value is the double
    // product rounded once.
    const double t = 37 * 0.017453292519943295, p = -61 * 0.017453292519943295, r = 7.3;
    float point[3];
    spherePoint(37, -61, r, point);
    // Exact equality, so the factors stand in a fixed order: another grouping could round
    // differently in double.
    EXPECT_EQ(point[0], static_cast<float>(std::cos(t) * std::cos(p) * r));
    EXPECT_EQ(point[1], static_cast<float>(std::sin(p) * r));
    EXPECT_EQ(point[2], static_cast<float>(std::sin(t) * std::cos(p) * r));
}

// Compares without tolerance: a stored value must be the very float that the literal gives. The
// name and index tell which component failed.
void expectQuad(const float* actual, float a, float b, float c, float d, const char* what)
{
    const float expected[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(actual[i], expected[i]) << what << "[" << i << "]";
}

TEST(Presets, MaterialsHoldTheirColours)
{
    expectQuad(redPlastic.ambient, 0.3f, 0, 0, 1, "redPlastic.ambient");
    expectQuad(redPlastic.diffuse, 0.6f, 0, 0, 1, "redPlastic.diffuse");
    expectQuad(redPlastic.specular, 0.8f, 0.6f, 0.6f, 1, "redPlastic.specular");
    expectQuad(redPlastic.emission, 0, 0, 0, 1, "redPlastic.emission");
    EXPECT_EQ(redPlastic.shininess, 32);
    expectQuad(brass.ambient, 0.33f, 0.22f, 0.03f, 1, "brass.ambient");
    expectQuad(brass.diffuse, 0.78f, 0.57f, 0.11f, 1, "brass.diffuse");
    expectQuad(brass.specular, 0.99f, 0.91f, 0.81f, 1, "brass.specular");
    expectQuad(brass.emission, 0, 0, 0, 1, "brass.emission");
    EXPECT_EQ(brass.shininess, 28);
    expectQuad(markerMaterial.ambient, 1, 1, 0, 1, "markerMaterial.ambient");
    expectQuad(markerMaterial.diffuse, 0.75f, 0.75f, 0, 1, "markerMaterial.diffuse");
    expectQuad(markerMaterial.specular, 0.75f, 0.75f, 0, 1, "markerMaterial.specular");
    expectQuad(markerMaterial.emission, 0.25f, 0.25f, 0, 1, "markerMaterial.emission");
    EXPECT_EQ(markerMaterial.shininess, 50);
}

TEST(Presets, LightsHoldTheirValues)
{
    // Refers to the preset instead of copying it; only position and direction differ between the
    // two lights, so only they are in the table.
    struct LightCase {
        const LightStruct& light;
        float position[4], direction[3];
    };
    // The fourth position component decides the kind of light in OpenGL: 1 places light0Default at
    // a point, 0 makes markerLight directional, shining from above along the y axis.
    for (const LightCase& c : {LightCase{light0Default, {1, 1, 1, 1}, {-1, -1, -1}},
                               LightCase{markerLight, {0, 1, 0, 0}, {1, 1, 1}}}) {
        const LightStruct& l = c.light;
        expectQuad(l.position, c.position[0], c.position[1], c.position[2], c.position[3],
                   "position");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(l.spotDirection[i], c.direction[i]);
        expectQuad(l.ambient, 0, 0, 0, 1, "ambient");
        expectQuad(l.diffuse, 1, 1, 1, 1, "diffuse");
        expectQuad(l.specular, 1, 1, 1, 1, "specular");
        // A cutoff of 180 means no spot cone, and the attenuation 1, 0, 0 means no loss with
        // distance.
        EXPECT_EQ(l.spotCutoff, 180);
        EXPECT_EQ(l.spotExponent, 0);
        EXPECT_EQ(l.constantAttenuation, 1);
        EXPECT_EQ(l.linearAttenuation, 0);
        EXPECT_EQ(l.quadraticAttenuation, 0);
    }
}

TEST(Startup, TheStartUpStateHoldsThePresets)
{
    // Comparing bytes covers every field without listing them, and unlike == it tells 0 from -0.
    EXPECT_EQ(std::memcmp(&startupState.currentMaterial, &redPlastic, sizeof redPlastic), 0);
    EXPECT_EQ(std::memcmp(&startupState.light0, &light0Default, sizeof light0Default), 0);
}

TEST_F(ViewerTest, StartsWithTheDeclaredValues)
{
    EXPECT_EQ(viewer.windowWidth, 500);
    EXPECT_EQ(viewer.windowHeight, 500);
    EXPECT_EQ(viewer.cameraTheta, 30);
    EXPECT_EQ(viewer.cameraPhi, 10);
    EXPECT_EQ(viewer.cameraDistance, 4);
    expectQuad(viewer.backgroundColor, 0, 0, 0, 1, "backgroundColor");
    expectQuad(viewer.sceneAmbient, 0.2f, 0.2f, 0.2f, 1, "sceneAmbient");
    EXPECT_EQ(viewer.lightTheta, 45);
    EXPECT_EQ(viewer.lightPhi, 45);
    // Opposite to the light's 45, 45, so that the spot points from the light to the origin.
    EXPECT_EQ(viewer.spotTheta, 225);
    EXPECT_EQ(viewer.spotPhi, -45);
    EXPECT_EQ(viewer.lightDistance, 1);
    EXPECT_EQ(colorStep, 0.1f);
    EXPECT_EQ(angleStep, 2);
    EXPECT_EQ(viewerRun.dragging, 0);
    EXPECT_EQ(viewerRun.lastMouseX, 0);
    EXPECT_EQ(viewerRun.lastMouseY, 0);
}

TEST(Copies, CopyEveryField)
{
    // Left uninitialised on purpose of the check: a field that the copy missed would keep stray
    // bytes and normally fail the comparison.
    MaterialStruct m;
    copyMaterial(m, brass);
    EXPECT_EQ(std::memcmp(&m, &brass, sizeof m), 0);
    LightStruct l;
    copyLight(l, markerLight);
    EXPECT_EQ(std::memcmp(&l, &markerLight, sizeof l), 0);
}

// OpenGL takes a cutoff in 0 to 90 or exactly 180 and a shininess in 0 to 128.
TEST(DrawnValues, WhatOpenGLWouldRefuseIsDrawnAsTheNearestItTakes)
{
    // A cutoff above 90 goes to 180, not back to 90: 90 stays, 90.5 already becomes 180.
    const struct {
        float stored, cutoff;
    } cutoffs[] = {{1, 1}, {45, 45}, {88, 88}, {90, 90}, {90.5f, 180}, {92, 180},
                   {100, 180}, {178, 180}, {179.5f, 180}, {180, 180}};
    for (const auto& c : cutoffs) EXPECT_EQ(drawnSpotCutoff(c.stored), c.cutoff) << c.stored;
    // Values up to 128 pass unchanged and larger ones stop there, so 128.5 and 1000 both give 128.
    const struct {
        float stored, shininess;
    } shininesses[] = {{1, 1}, {32, 32}, {127, 127}, {128, 128}, {128.5f, 128}, {129, 128},
                       {1000, 128}};
    for (const auto& c : shininesses) EXPECT_EQ(drawnShininess(c.stored), c.shininess) << c.stored;
}

}  // namespace
