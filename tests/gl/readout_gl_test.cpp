// The readout in a real context: it covers a corner of the picture while shown, the
// picture is exactly as before once it is hidden, its text is antialiased and grows
// with the text size, it fits the window at its widest, and it leaves the OpenGL state
// as it found it.
#include "gl_window.h"
#include "core/text/text_image.h"

#include "app/handlers.h"
#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/explain/term_bars.h"
#include "core/text/bars_legend.h"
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
    readoutSize(readoutLines(), readoutFontAt(1), width, height);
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

// The rows of the box's first line of text, from the box's top down: those with a
// pixel nearer the ink than the box, the first run of them below the padding.
int firstLineInk(const Frame& frame, const PixelBox& box)
{
    const auto inked = [&](int x, int y) {
        const unsigned char* p = &frame.rgb[(std::size_t(y) * frame.width + x) * 3];
        return p[0] > (readoutBox[0] + readoutInk[0]) / 2;
    };
    int rows = 0;
    for (int y = std::min(box.y + box.height, frame.height) - 1; y >= box.y; --y) {
        bool any = false;
        for (int x = box.x; x < std::min(box.x + box.width, frame.width); ++x) any = any || inked(x, y);
        if (any)
            ++rows;
        else if (rows > 0)
            break;
    }
    return rows;
}

// The text is antialiased, its glyphs' edges between the box's colour and the ink's,
// and it grows with the text size: the headline's letters twice and three times as
// high at the sizes 2 and 3, within the pixels that hinting rounds (the compact
// readout, which at those sizes still covers less than half of the window).
TEST_F(ReadoutGlTest, TheTextIsAntialiasedAndGrowsWithTheTextSize)
{
    viewer.readout = ReadoutMode::compact;
    int first = 0;
    for (int size : {1, 2, 3}) {
        SCOPED_TRACE("text size " + std::to_string(size));
        viewer.textSize = size;
        drawFrame();
        const Frame shown = readBackBuffer();
        const ReadoutLayout layout = readoutLayout();
        EXPECT_EQ(layout.textSize, size);
        const PixelBox box = layout.box;
        ASSERT_GT(box.height, 0);
        int between = 0;
        for (int y = box.y; y < std::min(box.y + box.height, shown.height); ++y)
            for (int x = box.x; x < std::min(box.x + box.width, shown.width); ++x) {
                const unsigned char* p = &shown.rgb[(std::size_t(y) * shown.width + x) * 3];
                between += p[0] > readoutBox[0] + 20 && p[0] < readoutInk[0] - 20;
            }
        EXPECT_GT(between, 50);
        const int rows = firstLineInk(shown, box);
        if (size == 1) {
            EXPECT_GE(rows, 9);  // "Settings at start-up", its capitals and descenders
            first = rows;
        } else {
            EXPECT_NEAR(rows, size * first, 2 + size);
        }
    }
}

bool isBox(const Frame& frame, int x, int y) { return probe(frame, x, y, {26 / 255.0, 26 / 255.0, 31 / 255.0}, 0.004); }

// In each corner and at each text size the box is drawn 4 pixels from the corner's
// edges, the larger the larger the size (the compact readout, which fits the window at
// the sizes 1 to 3).
TEST_F(ReadoutGlTest, EachCornerAndSizeDrawsTheBoxThere)
{
    viewer.readout = ReadoutMode::compact;
    ASSERT_TRUE(readoutFontReady());
    using C = ReadoutCorner;
    for (C corner : {C::bottomLeft, C::bottomRight, C::topLeft, C::topRight}) {
        int previousWidth = 0, previousHeight = 0;
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE("corner " + std::to_string(static_cast<int>(corner)) + ", size " + std::to_string(k));
            viewer.readoutCorner = corner;
            viewer.textSize = k;
            drawFrame();
            const Frame shown = readBackBuffer();
            const PixelBox box = readoutLayout().box;
            const int width = box.width, height = box.height;
            EXPECT_GT(width, previousWidth);
            EXPECT_GT(height, previousHeight);
            previousWidth = width;
            previousHeight = height;
            const bool left = corner == C::bottomLeft || corner == C::topLeft;
            const bool bottom = corner == C::bottomLeft || corner == C::bottomRight;
            const int x0 = left ? 4 : 500 - 4 - width, y0 = bottom ? 4 : 500 - 4 - height;
            EXPECT_EQ(box.x, x0);
            EXPECT_EQ(box.y, y0);
            // The box's four corner pixels in its colour, and just outside it the picture.
            EXPECT_TRUE(isBox(shown, x0, y0));
            EXPECT_TRUE(isBox(shown, x0 + width - 1, y0));
            EXPECT_TRUE(isBox(shown, x0, y0 + height - 1));
            EXPECT_TRUE(isBox(shown, x0 + width - 1, y0 + height - 1));
            EXPECT_FALSE(isBox(shown, left ? x0 + width : x0 - 1, y0));
            EXPECT_FALSE(isBox(shown, x0, bottom ? y0 + height : y0 - 1));
        }
    }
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
    readoutSize(readoutLines(), readoutFontAt(1), width, height);
    EXPECT_LE(width, 500 - 2 * 4);
    EXPECT_LE(height, 500 - 2 * 4);
    // The longest headline: the longest name, an angle of six digits and its
    // equivalent.
    viewer.spotTheta = -181.111;
    viewerRun.lastChange = {ChangeKind::binding, findBinding(keyboardBindings(), KeyTable::alt, 'b'), 0};
    const std::vector<std::string> lines = readoutLines();
    ASSERT_EQ(lines[0], "Light Horizontal Angle (Spot Azimuth) -181.111, or 178.889 (wraps at 0 and 360)");
    readoutSize({lines[0]}, readoutFontAt(1), width, height);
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
    setReadout(lines, readoutFontAt(1), expected);
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            wrong += std::memcmp(&shown.rgb[(std::size_t(4 + y) * shown.width + 4 + x) * 3],
                                 &expected.rgb[(std::size_t(y) * expected.width + x) * 3], 3) != 0;
    EXPECT_EQ(wrong, 0);
    // Above the box the picture shows.
    EXPECT_FALSE(probe(shown, 5, 4 + expected.height, {0.1, 0.1, 0.12}, 0.01));
}

// In a window 150 pixels high the readout's 12 lines at start-up do not all fit, nor
// within half of the window: what is drawn, what F3 names the readout and where the
// bars go agree.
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

    // 150 less the margins hold as many lines of the font as leave room for the
    // padding, two fifths of a line, above and below them, and of those as many as
    // keep the box and the bars with their legend within half of the window (the panel
    // gives way first): the box's top row is the margin, those lines and the padding up.
    const ReadoutFont& font = readoutFontAt(1);
    const int line = font.lineHeight, padding = (2 * line + 2) / 5;
    int barsBoxWidth = 0, barsBoxHeight = 0;
    termBarsSize(font, 1, barsBoxWidth, barsBoxHeight);
    const std::vector<std::string> all = readoutLines();
    int lines = 1;
    while (lines < 12) {
        int width = 0, height = 0;
        readoutSize(std::vector<std::string>(all.begin(), all.begin() + lines + 1), font, width, height);
        if ((lines + 1) * line + 2 * padding > 150 - 2 * 4 || width * height + barsBoxWidth * barsBoxHeight > 500 * 150 / 2)
            break;
        ++lines;
    }
    const int top = 4 + lines * line + 2 * padding - 1;
    EXPECT_LT(lines, 12);
    EXPECT_EQ(readoutLayout().lines.size(), std::size_t(lines));
    EXPECT_TRUE(isBox(shown, 5, top));
    EXPECT_FALSE(isBox(shown, 5, top + 1));
    // F3 names the readout where it is drawn, and the picture just above it (toolkit
    // rows count from the top).
    ASSERT_TRUE(explainPixel(5, 150 - 1 - top, t));
    EXPECT_EQ(t.surface, Surface::readout);
    ASSERT_TRUE(explainPixel(5, 150 - 1 - (top + 1), t));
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
