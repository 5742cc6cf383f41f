// The readout in a real context: it covers a corner of the picture while shown, the
// picture is exactly as before once it is hidden, it fits the window at its widest,
// and it leaves the OpenGL state as it found it.
#include "gl_window.h"
#include "core/text/text_image.h"

#include "app/handlers.h"
#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/explain/term_bars.h"
#include "gl/explain_pixel.h"
#include "gl/readout_draw.h"
#include "gl/frame.h"
#include "core/model/state.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using ReadoutGlTest = GlTest;

int differentPixels(const Frame& a, const Frame& b, int& lowest, int& rightmost)
{
    int count = 0;
    lowest = -1;
    rightmost = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (std::size_t(y) * a.width + x) * 3;
            if (std::memcmp(&a.rgb[i], &b.rgb[i], 3) == 0) continue;
            ++count;
            lowest = std::max(lowest, y);
            rightmost = std::max(rightmost, x);
        }
    return count;
}

TEST_F(ReadoutGlTest, ItCoversTheLowerLeftCornerAndHidingItGivesThePictureBack)
{
    drawFrame();
    const Frame plain = readBackBuffer();
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    const Frame shown = readBackBuffer();
    int top, right;
    EXPECT_GT(differentPixels(plain, shown, top, right), 10000);
    int width, height;
    ASSERT_TRUE(readoutFontReady());
    readoutSize(readoutLines(), readoutFont(), width, height);
    // The box, 4 pixels from the corner; rows count from the bottom.
    EXPECT_LE(top, 4 + height);
    EXPECT_LE(right, 4 + width);
    EXPECT_TRUE(probe(shown, 5, 5, {0.1, 0.1, 0.12}, 0.01));

    viewer.readout = ReadoutMode::hidden;
    drawFrame();
    EXPECT_TRUE(readBackBuffer().rgb == plain.rgb);
}

TEST_F(ReadoutGlTest, TheOpenGLStateIsLeftAsItWas)
{
    drawFrame();
    GLfloat projection[16], modelview[16], colour[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    drawReadout();
    GLfloat v[16];
    glGetFloatv(GL_PROJECTION_MATRIX, v);
    EXPECT_EQ(std::memcmp(v, projection, sizeof projection), 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, v);
    EXPECT_EQ(std::memcmp(v, modelview, sizeof modelview), 0);
    glGetFloatv(GL_CURRENT_COLOR, v);
    EXPECT_EQ(std::memcmp(v, colour, sizeof colour), 0);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// The text set from the font taken once is the toolkit's own, pixel for pixel: here
// the box is drawn and the lines written over it a bitmap a character, as the
// toolkit writes them.
TEST_F(ReadoutGlTest, TheTextIsTheToolkitsFontPixelForPixel)
{
    viewer.lightTheta = 123;
    viewer.light0.spotCutoff = 100;
    for (int i = 0; i < 3; ++i) viewer.currentMaterial.ambient[0] -= colorStep;
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    const Frame set = readBackBuffer();
    viewer.readout = ReadoutMode::hidden;

    const std::vector<std::string> lines = readoutLines();
    int width, height;
    readoutSize(lines, readoutFont(), width, height);
    drawFrame();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, 500, 0, 500);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3ub(readoutBox[0], readoutBox[1], readoutBox[2]);
    glRecti(4, 4, 4 + width, 4 + height);
    glColor3ub(readoutInk[0], readoutInk[1], readoutInk[2]);
    int baseline = 4 + height - 6 - 15 + 3;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        glRasterPos2i(4 + 6, baseline);
        glutBitmapString(GLUT_BITMAP_HELVETICA_12,
                         reinterpret_cast<const unsigned char*>(line.substr(0, tab).c_str()));
        if (tab != std::string::npos) {
            glRasterPos2i(4 + 6 + 58, baseline);
            glutBitmapString(GLUT_BITMAP_HELVETICA_12,
                             reinterpret_cast<const unsigned char*>(line.substr(tab + 1).c_str()));
        }
        baseline -= 15;
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    const Frame written = readBackBuffer();
    int top, right;
    EXPECT_EQ(differentPixels(set, written, top, right), 0) << "up to row " << top << ", column " << right;
}

// The longest texts the settings can reach, every value at its widest at once.
TEST_F(ReadoutGlTest, ItFitsA500By500WindowAtItsWidest)
{
    for (float* c : {viewer.currentMaterial.ambient, viewer.currentMaterial.diffuse, viewer.currentMaterial.specular,
                     viewer.currentMaterial.emission, viewer.light0.ambient, viewer.light0.diffuse, viewer.light0.specular, viewer.sceneAmbient,
                     viewer.backgroundColor})
        c[0] = c[1] = c[2] = 0.77f;
    viewer.currentMaterial.shininess = 999;
    viewer.light0.spotCutoff = 177;
    viewer.light0.spotExponent = 9.9f;
    viewer.light0.constantAttenuation = viewer.light0.linearAttenuation = viewer.light0.quadraticAttenuation = 19.9f;
    viewer.lightTheta = viewer.lightPhi = viewer.spotTheta = viewer.spotPhi = viewer.cameraTheta = 358;
    viewer.cameraPhi = -88;
    viewer.lightDistance = viewer.cameraDistance = 19.9f;
    int width, height;
    ASSERT_TRUE(readoutFontReady());
    readoutSize(readoutLines(), readoutFont(), width, height);
    EXPECT_LE(width, 500 - 2 * 4);
    EXPECT_LE(height, 500 - 2 * 4);
    // The longest headline: the longest name, an angle of six digits and its
    // equivalent.
    viewer.spotTheta = -181.111;
    viewerRun.lastChange = {ChangeKind::binding, findBinding(keyboardBindings(), KeyTable::alt, 'b'), 0};
    const std::vector<std::string> lines = readoutLines();
    ASSERT_EQ(lines[0], "Light Horizontal Angle (Spot Azimuth) -181.111, or 178.889 (wraps at 0 and 360)");
    readoutSize({lines[0]}, readoutFont(), width, height);
    EXPECT_LE(width, 500 - 2 * 4);
}

// A window too low for every line: the readout keeps its first lines, the headline
// on top, rather than the settings at the bottom.
TEST_F(ReadoutGlTest, ASmallWindowKeepsTheHeadline)
{
    setProjection(500, 60);
    viewer.light0.spotCutoff = 178;
    specialKeyInput(GLUT_KEY_F4, GLUT_ACTIVE_CTRL, 0, 0);
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    const Frame shown = readBackBuffer();
    std::vector<std::string> lines = readoutLines();
    ASSERT_GT(lines.size(), 2u);
    lines.resize(2);  // 60 pixels less the margins hold two lines and the padding
    EXPECT_EQ(lines[0], "Scene Ambient Red 0.3 (0 to 1)");
    ReadoutImage expected;
    setReadout(lines, readoutFont(), expected);
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            wrong += std::memcmp(&shown.rgb[(std::size_t(4 + y) * shown.width + 4 + x) * 3],
                                 &expected.rgb[(std::size_t(y) * expected.width + x) * 3], 3) != 0;
    EXPECT_EQ(wrong, 0);
    // Above the box the picture shows.
    EXPECT_FALSE(probe(shown, 5, 4 + expected.height, {0.1, 0.1, 0.12}, 0.01));
}

bool isBox(const Frame& frame, int x, int y) { return probe(frame, x, y, {26 / 255.0, 26 / 255.0, 31 / 255.0}, 0.004); }

// In a window 150 pixels high the readout's 12 lines at start-up do not all fit: what
// is drawn, what F3 names the readout and where the bars go agree.
TEST_F(ReadoutGlTest, InAWindow150HighTheDrawingF3AndTheBarsAgree)
{
    setProjection(500, 150);
    PixelTerms t;
    ASSERT_TRUE(explainPixel(250, 75, t));
    ASSERT_TRUE(isSolid(t.surface)) << surfaceName(t.surface);
    pinExplained(t);
    viewer.readout = ReadoutMode::shown;
    ASSERT_EQ(readoutLines().size(), 12u);
    drawFrame();
    const Frame shown = readBackBuffer();
    // The rows above the window's 150, which the window itself does not have.
    setProjection(500, 500);
    const Frame whole = readBackBuffer();
    setProjection(500, 150);

    // 150 less the margins hold 8 lines and the padding: the box's top row is
    // 4 + 8 * 15 + 12 - 1.
    EXPECT_TRUE(isBox(shown, 5, 135));
    EXPECT_FALSE(isBox(shown, 5, 136));
    // F3 names the readout where it is drawn, and the picture just above it (toolkit
    // rows count from the top).
    ASSERT_TRUE(explainPixel(5, 150 - 1 - 135, t));
    EXPECT_EQ(t.surface, Surface::readout);
    ASSERT_TRUE(explainPixel(5, 150 - 1 - 136, t));
    EXPECT_NE(t.surface, Surface::readout) << surfaceName(t.surface);

    // No bar above the window's top; the bars' clamp mark, in the 42 rows of the bars
    // (over their legend, whose "1" under the mark has the mark's colour) less 4 of
    // padding at each end and three bars of 6, inside the window.
    const PixelBox barsBox = readoutLayout().bars;
    ASSERT_GT(barsBox.height, barsHeight);
    const int barsBottom = barsBox.y + barsBox.height - barsHeight;
    int above = 0;
    for (int y = 150; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            above += !probe(whole, x, y, {0, 0, 0}, 0);
    EXPECT_EQ(above, 0);
    int mark = 0, markX = -1, markY = -1;
    for (int y = barsBottom; y < 150; ++y)
        for (int x = 0; x < 500; ++x)
            if (std::equal(barClampMark, barClampMark + 3, &shown.rgb[(std::size_t(y) * 500 + x) * 3])) {
                ++mark;
                markX = x;
                markY = y;
            }
    EXPECT_EQ(mark, 42 - 2 * 4 - 3 * 6);
    // F3 over the bars names the readout too.
    ASSERT_GE(markX, 0);
    ASSERT_TRUE(explainPixel(markX, 150 - 1 - markY, t));
    EXPECT_EQ(t.surface, Surface::readout);
}

}  // namespace

namespace {

// F6 through the special-key callback's own function: the readout names a setup that
// was taken as the last change, and keeps the last change when there was none to take.
TEST_F(ReadoutGlTest, ASetupReloadedIsTheLastChange)
{
    const std::filesystem::path before = std::filesystem::current_path();
    char directory[] = "/tmp/tavrosk-reload-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::filesystem::current_path(directory);
    keyboardInput('q', 0);
    specialKeyInput(GLUT_KEY_F6, 0, 0, 0);  // no file yet: nothing taken
    EXPECT_EQ(readoutLines()[0], "Material Ambient Red 0.2 (0 to 1)");
    specialKeyInput(GLUT_KEY_F5, 0, 0, 0);
    keyboardInput('w', 0);
    specialKeyInput(GLUT_KEY_F6, 0, 0, 0);
    EXPECT_EQ(readoutLines()[0], "Setup reloaded from VarnoltSetup.txt");
    EXPECT_FLOAT_EQ(viewer.currentMaterial.ambient[0], 0.2f);
    // The reload is one undo step, as the key and the save are not.
    keyboardInput('Q', GLUT_ACTIVE_SHIFT);
    specialKeyInput(GLUT_KEY_F6, 0, 0, 0);
    EXPECT_FLOAT_EQ(viewer.currentMaterial.ambient[0], 0.2f);
    keyboardInput(26, GLUT_ACTIVE_CTRL);
    EXPECT_EQ(readoutLines()[0], "Undone: Setup reloaded from VarnoltSetup.txt");
    EXPECT_FLOAT_EQ(viewer.currentMaterial.ambient[0], 0.3f);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(directory);
}

}  // namespace
