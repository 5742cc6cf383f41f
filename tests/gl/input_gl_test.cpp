#include "gl_window.h"

#include "viewer/commands.h"
#include "viewer/handlers.h"
#include "viewer/scene_params.h"

#include <GL/freeglut.h>

namespace {

using InputGlTest = GlTest;

std::array<GLfloat, 4> clearColour()
{
    std::array<GLfloat, 4> v;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, v.data());
    return v;
}

std::array<GLfloat, 4> sceneAmbientInOpenGL()
{
    std::array<GLfloat, 4> v;
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v.data());
    return v;
}

TEST_F(InputGlTest, TheClearColourIsSentAfterPlainAndCtrlKeysButNotAfterAlt)
{
    keyboardInput('G', 0);
    EXPECT_FLOAT_EQ(clearColour()[0], 0.1f);

    backgroundColor[1] = 0.5f;  // as if edited earlier
    keyboardInput('q', GLUT_ACTIVE_ALT);
    EXPECT_FLOAT_EQ(clearColour()[1], 0);
    keyboardInput('z', GLUT_ACTIVE_SHIFT);
    EXPECT_FLOAT_EQ(clearColour()[1], 0.5f);

    backgroundColor[2] = 0.25f;
    keyboardInput('q' - 96, GLUT_ACTIVE_CTRL);
    EXPECT_FLOAT_EQ(clearColour()[2], 0.25f);
}

TEST_F(InputGlTest, EverySpecialKeySendsTheSceneAmbient)
{
    specialKeyInput(GLUT_KEY_F4, GLUT_ACTIVE_CTRL, 0, 0);
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[0], 0.3f);
    specialKeyInput(GLUT_KEY_F6, GLUT_ACTIVE_ALT, 0, 0);
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[2], 0.1f);

    sceneAmbient[1] = 0.7f;
    specialKeyInput(GLUT_KEY_HOME, 0, 0, 0);
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[1], 0.7f);
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[3], 1);
}

TEST_F(InputGlTest, TheMenuSwitchesTheShadeModelAndResetsTheAmbient)
{
    GLint model;
    menuCommand(menuFlatShading);
    glGetIntegerv(GL_SHADE_MODEL, &model);
    EXPECT_EQ(model, GL_FLAT);
    menuCommand(menuResetLight);  // the shade model is no part of the light
    glGetIntegerv(GL_SHADE_MODEL, &model);
    EXPECT_EQ(model, GL_FLAT);
    menuCommand(menuSmoothShading);
    glGetIntegerv(GL_SHADE_MODEL, &model);
    EXPECT_EQ(model, GL_SMOOTH);

    specialKeyInput(GLUT_KEY_F5, GLUT_ACTIVE_CTRL, 0, 0);
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[1], 0.3f);
    menuCommand(menuResetLight);
    EXPECT_FLOAT_EQ(sceneAmbientInOpenGL()[1], 0.2f);
    menuCommand(menuHelp);
    // All is back as it started but the readout's note of the last change, the reset.
    EXPECT_EQ(lastChange.kind, ChangeKind::menu);
    lastChange = glStartupState().lastChange;
    EXPECT_TRUE(captureViewerState() == glStartupState());
}

}  // namespace
