/*
 * Checks the lighting, material and projection setup in a live OpenGL context, mostly by reading
 * the state back with glGet calls. The first two tests call no setup themselves, so they see what
 * the GlTest fixture leaves. The others call applyMaterial, applyLight or setProjection and then
 * query what reached OpenGL.
 */
#include "gl_window.h"

#include "gl/frame.h"
#include "gl/scene.h"
#include "gl/lighting.h"
#include "core/model/state.h"

#include <GL/glu.h>

#include <cmath>
#include <cstring>

namespace {

using StartupGlTest = GlTest;

TEST_F(StartupGlTest, LightingIsTwoSidedWithALocalViewerAndRenormalisedNormals)
{
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    GLfloat v[4];
    glGetFloatv(GL_LIGHT_MODEL_LOCAL_VIEWER, v);
    EXPECT_EQ(v[0], 1);
    glGetFloatv(GL_LIGHT_MODEL_TWO_SIDE, v);
    EXPECT_EQ(v[0], 1);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v);
    EXPECT_FLOAT_EQ(v[0], 0.2f);
    EXPECT_FLOAT_EQ(v[1], 0.2f);
    EXPECT_FLOAT_EQ(v[2], 0.2f);
    EXPECT_FLOAT_EQ(v[3], 1);
    GLint shadeModel;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    EXPECT_EQ(shadeModel, GL_SMOOTH);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, v);
    // Compared byte for byte, with no tolerance: the clear colour must be exactly the four floats
    // the viewer holds.
    EXPECT_EQ(std::memcmp(v, viewer.backgroundColor, sizeof v), 0);
    EXPECT_TRUE(glIsList(sceneLists(viewer).scene));
}

TEST_F(StartupGlTest, TheFrontMaterialStartsAsRedPlastic)
{
    // This compares the program's own record of the state, not OpenGL's; the byte comparison
    // covers every member of the struct at once.
    EXPECT_EQ(std::memcmp(&glStartupState().state.currentMaterial, &redPlastic, sizeof redPlastic), 0);
    EXPECT_EQ(std::memcmp(&glStartupState().state.light0, &light0Default, sizeof light0Default), 0);
}

TEST_F(StartupGlTest, ApplyMaterialSetsBothFaces)
{
    applyMaterial(brass);
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        GLfloat v[4];
        const struct {
            GLenum name;
            const float* expected;
        } colours[] = {{GL_AMBIENT, brass.ambient},
                       {GL_DIFFUSE, brass.diffuse},
                       {GL_SPECULAR, brass.specular},
                       {GL_EMISSION, brass.emission}};
        for (const auto& c : colours) {
            glGetMaterialfv(face, c.name, v);
            // The enums print as plain numbers on failure: 1028 is the front face, 1029 the back.
            for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(v[i], c.expected[i]) << face << " " << c.name;
        }
        glGetMaterialfv(face, GL_SHININESS, v);
        EXPECT_FLOAT_EQ(v[0], brass.shininess);
    }
}

// A value OpenGL would refuse goes out as the nearest one it takes, whatever was sent
// before, and leaves no error behind.
TEST_F(StartupGlTest, ValuesOpenGLWouldRefuseAreSentAsTheNearestItTakes)
{
    MaterialStruct shiny = brass;
    shiny.shininess = 1000;
    applyMaterial(shiny);
    GLfloat v[4];
    glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
    EXPECT_EQ(v[0], 128);
    glGetMaterialfv(GL_BACK, GL_SHININESS, v);
    EXPECT_EQ(v[0], 128);
    // The limit applies only to what is sent; the caller's struct keeps its 1000.
    EXPECT_EQ(shiny.shininess, 1000);

    LightStruct narrow = light0Default;
    // A valid 90 goes first so that a refused 92 would show: OpenGL would still hold 90, not 180.
    narrow.spotCutoff = 90;
    applyLight(GL_LIGHT0, narrow);
    narrow.spotCutoff = 92;
    applyLight(GL_LIGHT0, narrow);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, v);
    EXPECT_EQ(v[0], 180);
    EXPECT_EQ(narrow.spotCutoff, 92);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(StartupGlTest, ReshapeKeepsTheFiftyDegreePerspective)
{
    // The cotangent of half the 50 degree angle, about 2.1445, which scales y in a perspective
    // matrix; x gets it divided by the aspect.
    const double f = 1 / std::tan(25 * 0.017453292519943295);
    const struct {
        int width, height, viewportHeight;
        double aspect;
    } cases[] = {{500, 500, 500, 1}, {800, 400, 400, 2}, {300, 0, 1, 300}, {1, 1200, 1200, 1.0 / 1200}};
    // The 300x0 case expects a height of 1, which keeps the aspect finite at 300.
    for (const auto& c : cases) {
        setProjection(c.width, c.height);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.viewportHeight);
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        // The tolerance is relative because m[0] runs from about 0.007 at aspect 300 to about 2573
        // at 1/1200.
        EXPECT_NEAR(m[0], f / c.aspect, 1e-4 * f / c.aspect) << c.width << "x" << c.height;
        EXPECT_NEAR(m[5], f, 1e-5);
        // Near 0.1 and far 100.
        const double n = 0.1f, fa = 100;
        // With these planes m[10] is about -1.002 and m[14] about -0.2002.
        EXPECT_NEAR(m[10], (fa + n) / (n - fa), 1e-5);
        EXPECT_NEAR(m[14], 2 * fa * n / (n - fa), 1e-5);
        GLint mode;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        // Left in projection mode, later modelview calls would change the projection instead.
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

}  // namespace
