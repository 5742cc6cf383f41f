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
        {-0.0f, "0.0f"},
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
        EXPECT_FALSE(std::signbit(back) && back == 0) << literal;
    }
}

// Sets the shade model in the global viewer and leaves it set; the other fields are used as the
// test left them.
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
    // The first empty line found is the one that ends the text, so there is none inside the block.
    EXPECT_EQ(start.find("\n\n"), start.size() - 2) << "one empty line, at the end";
    EXPECT_TRUE(contains(start, "glShadeModel(GL_SMOOTH);"));
    EXPECT_TRUE(contains(code(ShadeModel::flat), "glShadeModel(GL_FLAT);"));

    // Both values are beyond what OpenGL takes: the cutoff 100 has to come out as 180 and the
    // shininess 300 as 128.
    viewer.light0.spotCutoff = 100;
    viewer.currentMaterial.shininess = 300;
    viewer.lightTheta = 90;  // no frame has run: viewer.light0.position still holds the preset
    const std::string edited = code(ShadeModel::smooth);
    EXPECT_TRUE(contains(edited, "glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);")) << edited;
    EXPECT_TRUE(contains(edited, "glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);")) << edited;
    // The expected literals are built with spherePoint and floatLiteral because x is not a neat
    // zero: the cosine of 90 degrees in double leaves a tiny residue, which the block has to carry
    // too.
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
    // The aspect is written as 640.0 / 480.0 because 640 / 480 would be an integer division in C
    // and give 1. The matrix mode goes back to modelview so that the later transforms do not land
    // in the projection.
    EXPECT_TRUE(contains(text, "    glViewport(0, 0, 640, 480);\n    glMatrixMode(GL_PROJECTION);\n"
                               "    glLoadIdentity();\n    gluPerspective(50.0, 640.0 / 480.0, 0.1f, 100.0);\n"
                               "    glMatrixMode(GL_MODELVIEW);\n"))
        << text;
}

// After the light, the front copy: the scene list's solids with their moves, turns,
// sizes and slices, each between a push and a pop.
TEST_F(SetupCodeTest, EndsWithTheSceneListsSolids)
{
    // Begins with the last light call, so the test also fixes that the clear and the solids come
    // directly after the light. The push and pop around each solid keep its move and turn from
    // reaching the next one.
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
    // Without this check a text shorter than the expected tail would make the unsigned subtraction
    // wrap, and substr would throw instead of reporting a failure.
    ASSERT_GE(text.size(), solids.size());
    EXPECT_EQ(text.substr(text.size() - solids.size()), solids) << text;
}

// The solids' subdivisions at each mesh detail: the toolkit's calls at 1 and below.
TEST_F(SetupCodeTest, TheSolidsTakeTheMeshesSubdivisions)
{
    // The detail is a power of two applied to the base counts, 100 for sphere and torus and 30 for
    // the cone, with fractions dropped. At -3, 100 / 8 = 12.5 gives 12 and 30 / 8 = 3.75 gives 3;
    // at 3, 100 * 8 = 800 and 30 * 8 = 240.
    const struct {
        int detail;
        const char *sphere, *torus, *cone;
    } rows[] = {
        {-3, "glutSolidSphere(0.4, 12, 12);", "glutSolidTorus(0.1, 0.5, 12, 12);", "glutSolidCone(0.25, 0.75, 3, 3);"},
        {-1, "glutSolidSphere(0.4, 50, 50);", "glutSolidTorus(0.1, 0.5, 50, 50);", "glutSolidCone(0.25, 0.75, 15, 15);"},
        {3, "glutSolidSphere(0.4, 800, 800);", "glutSolidTorus(0.1, 0.5, 800, 800);",
         "glutSolidCone(0.25, 0.75, 240, 240);"},
    };
    for (const auto& r : rows) {
        viewer.meshDetail = r.detail;
        const std::string text = code(ShadeModel::smooth);
        for (const char* call : {r.sphere, r.torus, r.cone}) EXPECT_TRUE(contains(text, call)) << r.detail << ": " << text;
        // The toolkit's cube cannot be subdivided, so its call is expected only up to detail 0;
        // above that a loop takes its place.
        EXPECT_EQ(contains(text, "    glutSolidCube(0.5);\n"), r.detail <= 0) << text;
    }
    // Past freeglut's 65535 vertices a solid, the call says so.
    viewer.meshDetail = 2;
    // Detail 2 makes the sphere 400 by 400, about 160,000 vertices, so the note has to stand
    // directly above its call.
    const std::string text = code(ShadeModel::smooth);
    EXPECT_TRUE(contains(text, "    /* freeglut wraps the indices of more than 65535 vertices: this call draws the "
                               "viewer's 400 by 400 mesh only in a GLUT without that limit */\n"
                               "    glutSolidSphere(0.4, 400, 400);\n"))
        << text;
    // At detail 1 the meshes are 200 by 200, about 40,000 vertices, which is under the limit, so
    // no note may appear.
    viewer.meshDetail = 1;
    EXPECT_FALSE(contains(code(ShadeModel::smooth), "65535"));
}

// From the factor 2 the cube is the toolkit's, each face in f by f quads; with the
// floor shown, the front copy's floor follows the solids, in the grey floor's own
// material or, in the copy's, in the material the solids are drawn in.
TEST_F(SetupCodeTest, TheFinerCubeAndTheFloorAreLoops)
{
    viewer.meshDetail = 1;
    viewer.floorShown = 1;
    const std::string cube =
        "    glTranslatef(0.0f, 0.0f, 1.0f);\n"
        "    glRotatef(45.0f, 0.0f, 1.0f, 0.0f);\n"
        "    {\n"
        "        /* glutSolidCube(0.5) with each face in 2 by 2 quads: a face's corners 0, 1 and 3, and its normal */\n"
        "        const int n = 2;\n"
        "        const GLfloat face[6][3][3] = {\n"
        "            {{0.25f, 0.25f, 0.25f}, {-0.25f, 0.25f, 0.25f}, {0.25f, -0.25f, 0.25f}},\n"
        "            {{0.25f, 0.25f, 0.25f}, {0.25f, -0.25f, 0.25f}, {0.25f, 0.25f, -0.25f}},\n"
        "            {{0.25f, 0.25f, 0.25f}, {0.25f, 0.25f, -0.25f}, {-0.25f, 0.25f, 0.25f}},\n"
        "            {{-0.25f, 0.25f, 0.25f}, {-0.25f, 0.25f, -0.25f}, {-0.25f, -0.25f, 0.25f}},\n"
        "            {{-0.25f, -0.25f, -0.25f}, {0.25f, -0.25f, -0.25f}, {-0.25f, -0.25f, 0.25f}},\n"
        "            {{0.25f, -0.25f, -0.25f}, {-0.25f, -0.25f, -0.25f}, {0.25f, 0.25f, -0.25f}}\n"
        "        };\n"
        "        const GLfloat normal[6][3] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, "
        "{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}};\n"
        "        int f, u, v, c, k;\n"
        "        glBegin(GL_TRIANGLES);\n"
        "        for (f = 0; f < 6; ++f) {\n"
        "            glNormal3fv(normal[f]);\n"
        "            for (v = 0; v < n; ++v)\n"
        "                for (u = 0; u < n; ++u)\n"
        "                    for (c = 0; c < 6; ++c) {\n"
        "                        const int du = c == 1 || c == 2 || c == 4, dv = c == 2 || c == 4 || c == 5;\n"
        "                        GLfloat p[3];\n"
        "                        for (k = 0; k < 3; ++k)\n"
        "                            p[k] = (GLfloat)(face[f][0][k] + ((double)face[f][1][k] - face[f][0][k]) * (u + du) / n +\n"
        "                                             ((double)face[f][2][k] - face[f][0][k]) * (v + dv) / n);\n"
        "                        glVertex3fv(p);\n"
        "                    }\n"
        "        }\n"
        "        glEnd();\n"
        "    }\n"
        "    glPopMatrix();\n";
    const std::string floorStart =
        "    glutSolidCone(0.25, 0.75, 60, 60);\n"
        "    glPopMatrix();\n"
        "    glPushMatrix();\n"
        "    glTranslatef(0.0f, -0.65f, 0.0f);\n"
        "    {\n"
        "        /* The floor: 3 by 3 in 24 by 24 quads, facing up */\n"
        "        const int n = 24;\n"
        "        int u, v, c;\n";
    const std::string greyMaterial =
        "        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, floorAmbient);\n"
        "        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, floorDiffuse);\n"
        "        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, floorSpecular);\n"
        "        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.0f);\n"
        "        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, floorEmission);\n";
    const std::string floorEnd =
        "        glNormal3f(0.0f, 1.0f, 0.0f);\n"
        "        glBegin(GL_TRIANGLES);\n"
        "        for (v = 0; v < n; ++v)\n"
        "            for (u = 0; u < n; ++u)\n"
        "                for (c = 0; c < 6; ++c) {\n"
        "                    const int du = c == 1 || c == 2 || c == 4, dv = c == 2 || c == 4 || c == 5;\n"
        "                    glVertex3f((GLfloat)(-1.5 + 3.0 * (u + du) / n), 0.0f, (GLfloat)(1.5 - 3.0 * (v + dv) / n));\n"
        "                }\n"
        "        glEnd();\n"
        "    }\n"
        "    glPopMatrix();\n"
        "}\n\n";
    const std::string declared = "    const GLfloat floorAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};\n"
                                 "    const GLfloat floorDiffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};\n"
                                 "    const GLfloat floorSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};\n"
                                 "    const GLfloat floorEmission[4] = {0.0f, 0.0f, 0.0f, 1.0f};\n";
    for (FloorMaterial material : {FloorMaterial::grey, FloorMaterial::copy}) {
        const bool grey = material == FloorMaterial::grey;
        SCOPED_TRACE(grey ? "grey floor" : "floor in the copy's material");
        viewer.floorMaterial = material;
        const std::string text = code(ShadeModel::smooth);
        EXPECT_TRUE(contains(text, cube)) << text;
        const std::string floor = floorStart + (grey ? greyMaterial : "") + floorEnd;
        ASSERT_GE(text.size(), floor.size());
        EXPECT_EQ(text.substr(text.size() - floor.size()), floor) << text;
        EXPECT_EQ(contains(text, declared), grey) << text;
    }
    viewer.floorMaterial = FloorMaterial::grey;
    viewer.floorShown = 0;
    EXPECT_FALSE(contains(code(ShadeModel::smooth), "floor"));
}

}  // namespace
