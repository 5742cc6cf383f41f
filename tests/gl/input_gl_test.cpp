#include "gl_window.h"

#include "app/handlers.h"
#include "core/model/commands.h"
#include "core/model/state.h"
#include "gl/frame.h"

#include <GL/freeglut.h>

namespace {

using InputGlTest = GlTest;

std::array<GLfloat, 4> sceneAmbientInOpenGL()
{
    std::array<GLfloat, 4> v;
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v.data());
    return v;
}

GLint shadeModelInOpenGL()
{
    GLint model;
    glGetIntegerv(GL_SHADE_MODEL, &model);
    return model;
}

// The window's lower left corner, which the scene leaves to the background.
constexpr int cornerX = 0, cornerY = 0;
constexpr double oneStep = 1.5 / 255;

TEST_F(InputGlTest, ThePictureAfterAKeyHasTheStatesBackgroundWhateverTheTable)
{
    keyboardInput('G', 0);
    drawFrame();
    EXPECT_TRUE(probe(readBackBuffer(), cornerX, cornerY, {0.1, 0, 0}, oneStep));

    // Set by a setup, an undo or anything else: the frame draws what the state holds.
    viewer.backgroundColor[1] = 0.5f;
    keyboardInput('q', GLUT_ACTIVE_ALT);
    drawFrame();
    EXPECT_TRUE(probe(readBackBuffer(), cornerX, cornerY, {0.1, 0.5, 0}, oneStep));

    viewer.backgroundColor[2] = 0.25f;
    keyboardInput('q' - 96, GLUT_ACTIVE_CTRL);
    specialKeyInput(GLUT_KEY_F4, GLUT_ACTIVE_ALT, 0, 0);
    drawFrame();
    EXPECT_TRUE(probe(readBackBuffer(), cornerX, cornerY, {0.1, 0.5, 0.25}, oneStep));
}

TEST_F(InputGlTest, EveryFrameSendsTheSceneAmbientAndTheShadeModel)
{
    specialKeyInput(GLUT_KEY_F4, GLUT_ACTIVE_CTRL, 0, 0);
    drawFrame();
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[0], 0.3f);
    specialKeyInput(GLUT_KEY_F6, GLUT_ACTIVE_ALT, 0, 0);
    drawFrame();
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[2], 0.1f);

    viewer.sceneAmbient[1] = 0.7f;
    drawFrame();
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[1], 0.7f);
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[3], 1);
}

// What OpenGL holds of the light model after a frame, and the light's position in
// eye coordinates, whose w says positional or directional.
struct LightModelInOpenGL {
    GLfloat localViewer, twoSided, w;
};

LightModelInOpenGL lightModelInOpenGL()
{
    LightModelInOpenGL m;
    glGetFloatv(GL_LIGHT_MODEL_LOCAL_VIEWER, &m.localViewer);
    glGetFloatv(GL_LIGHT_MODEL_TWO_SIDE, &m.twoSided);
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    m.w = position[3];
    return m;
}

TEST_F(InputGlTest, EveryFrameSendsTheLightModelAndResetLightRestoresIt)
{
    const struct {
        int value;
        GLfloat localViewer, twoSided, w;
    } cases[] = {
        {menuInfiniteViewer, 0, 1, 1}, {menuOneSidedLighting, 0, 0, 1}, {menuDirectionalLight, 0, 0, 0},
        {menuResetLight, 1, 1, 1},     {menuDirectionalLight, 1, 1, 0}, {menuPositionalLight, 1, 1, 1},
        {menuOneSidedLighting, 1, 0, 1}, {menuTwoSidedLighting, 1, 1, 1}, {menuInfiniteViewer, 0, 1, 1},
        {menuLocalViewer, 1, 1, 1},
    };
    for (const auto& c : cases) {
        menuCommand(c.value);
        drawFrame();
        const LightModelInOpenGL m = lightModelInOpenGL();
        EXPECT_EQ(m.localViewer, c.localViewer) << c.value;
        EXPECT_EQ(m.twoSided, c.twoSided) << c.value;
        EXPECT_EQ(m.w, c.w) << c.value;
    }
    // Set by a setup or anything else: the frame sends what the state holds.
    viewer.twoSidedLighting = 0;
    viewer.light0.position[3] = 0;
    drawFrame();
    EXPECT_EQ(lightModelInOpenGL().twoSided, 0);
    EXPECT_EQ(lightModelInOpenGL().w, 0);
}

TEST_F(InputGlTest, TheMenuSwitchesTheShadeModelAndResetsTheAmbient)
{
    menuCommand(menuFlatShading);
    drawFrame();
    EXPECT_EQ(shadeModelInOpenGL(), GL_FLAT);
    menuCommand(menuResetLight);  // the shade model is no part of the light
    drawFrame();
    EXPECT_EQ(shadeModelInOpenGL(), GL_FLAT);
    menuCommand(menuSmoothShading);
    drawFrame();
    EXPECT_EQ(shadeModelInOpenGL(), GL_SMOOTH);

    specialKeyInput(GLUT_KEY_F5, GLUT_ACTIVE_CTRL, 0, 0);
    drawFrame();
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[1], 0.3f);
    menuCommand(menuResetLight);
    drawFrame();
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[1], 0.2f);
    menuCommand(menuHelp);
    // All is back as it started but the readout's note of the last change, the reset.
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::menu);
    viewerRun.lastChange = glStartupState().run.lastChange;
    EXPECT_TRUE(captureViewerState() == glStartupState());
}

}  // namespace
