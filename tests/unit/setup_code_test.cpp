#include "core/numbers/number_text.h"
#include "viewer_test.h"

#include "core/model/commands.h"
#include "core/text/setup_code.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

TEST(FloatLiteral, ReadsBackToTheSameFloatInFewDigits)
{
    const struct {
        float value;
        const char* literal;
    } cases[] = {
        {0, "0.0f"},
        {-0.0f, "-0.0f"},
        {1, "1.0f"},
        {180, "180.0f"},
        {1000, "1000.0f"},
        {0.1f, "0.1f"},
        {-0.5f, "-0.5f"},
        {0.70710677f, "0.70710677f"},
        {0.3f - 0.1f - 0.1f - 0.1f, nullptr},  // a residue of the steps
        {std::ldexp(1.0f, -26), "1.4901161e-08f"},
        {1e-45f, "1e-45f"},
        {3.4028235e38f, "3.4028235e+38f"},
        {12345678, "12345678.0f"},
        {1.0f / 3, "0.33333334f"},
    };
    for (const auto& c : cases) {
        const std::string literal = floatLiteral(c.value);
        if (c.literal) {
            EXPECT_EQ(literal, c.literal);
        }
        ASSERT_EQ(literal.back(), 'f') << literal;
        EXPECT_NE(literal.find_first_of(".e"), std::string::npos) << literal;
        const float back = std::strtof(literal.c_str(), nullptr);
        EXPECT_EQ(back, c.value) << literal;
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << literal;
    }
}

std::string code(ShadeModel model)
{
    viewer.shadeModel = model;
    std::ostringstream out;
    writeSetupCode(out);
    return out.str();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using SetupCodeTest = ViewerTest;

// The block's shape and what it sends are checked by compiling it against OpenGL;
// here what it takes from the state: the values as drawn, the light from its angles.
TEST_F(SetupCodeTest, SendsTheDrawnValuesAndTheLightFromItsAngles)
{
    const std::string start = code(ShadeModel::smooth);
    EXPECT_EQ(start.substr(0, 3), "/* ");
    EXPECT_EQ(start.substr(start.size() - 3), "}\n\n");
    EXPECT_EQ(start.find("\n\n"), start.size() - 2) << "one empty line, at the end";
    EXPECT_TRUE(contains(start, "glShadeModel(GL_SMOOTH);"));
    EXPECT_TRUE(contains(code(ShadeModel::flat), "glShadeModel(GL_FLAT);"));

    viewer.light0.spotCutoff = 100;
    viewer.currentMaterial.shininess = 300;
    viewer.lightTheta = 90;  // no frame has run: viewer.light0.position still holds the preset
    const std::string edited = code(ShadeModel::smooth);
    EXPECT_TRUE(contains(edited, "glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);")) << edited;
    EXPECT_TRUE(contains(edited, "glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);")) << edited;
    float p[3];
    spherePoint(90, viewer.lightPhi, viewer.lightDistance, p);
    EXPECT_TRUE(contains(edited, "lightPosition[4] = {" + floatLiteral(p[0]) + ", " + floatLiteral(p[1]) + ", " +
                                     floatLiteral(p[2]) + ", 1.0f};"))
        << edited;
}

// The view of the window's size: the pasted block gives the same picture.
TEST_F(SetupCodeTest, SetsTheViewportAndPerspectiveOfTheWindow)
{
    viewer.windowWidth = 640;
    viewer.windowHeight = 480;
    const std::string text = code(ShadeModel::smooth);
    EXPECT_TRUE(contains(text, "    glViewport(0, 0, 640, 480);\n    glMatrixMode(GL_PROJECTION);\n"
                               "    glLoadIdentity();\n    gluPerspective(50.0, 640.0 / 480.0, 0.1f, 100.0);\n"
                               "    glMatrixMode(GL_MODELVIEW);\n"))
        << text;
}

// After the light, the front copy: the scene list's solids with their moves, turns,
// sizes and slices, each between a push and a pop.
TEST_F(SetupCodeTest, EndsWithTheSceneListsSolids)
{
    const std::string solids =
        "    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);\n"
        "    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);\n"
        "    glPushMatrix();\n"
        "    glTranslatef(0.0f, 0.0f, 0.0f);\n"
        "    glRotatef(0.0f, 0.0f, 0.0f, 1.0f);\n"
        "    glutSolidSphere(0.4, 100, 100);\n"
        "    glPopMatrix();\n"
        "    glPushMatrix();\n"
        "    glTranslatef(0.75f, 0.0f, -0.75f);\n"
        "    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);\n"
        "    glutSolidTorus(0.1, 0.5, 100, 100);\n"
        "    glPopMatrix();\n"
        "    glPushMatrix();\n"
        "    glTranslatef(0.0f, 0.0f, 1.0f);\n"
        "    glRotatef(45.0f, 0.0f, 1.0f, 0.0f);\n"
        "    glutSolidCube(0.5);\n"
        "    glPopMatrix();\n"
        "    glPushMatrix();\n"
        "    glTranslatef(-1.0f, -0.25f, 0.0f);\n"
        "    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);\n"
        "    glutSolidCone(0.25, 0.75, 30, 30);\n"
        "    glPopMatrix();\n"
        "}\n\n";
    const std::string text = code(ShadeModel::smooth);
    ASSERT_GE(text.size(), solids.size());
    EXPECT_EQ(text.substr(text.size() - solids.size()), solids) << text;
}

}  // namespace
