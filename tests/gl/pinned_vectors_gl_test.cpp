// The pinned point's vectors and the term bars' legend as a real context draws them:
// arrows a sixth of the viewport's height long whatever its size, V's ring round the
// point, and each term's colour beside the bars.
#include "gl_window.h"
#include "support/view_math.h"

#include "core/explain/pixel_terms.h"
#include "core/explain/term_bars.h"
#include "core/text/readout_layout.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using PinnedVectorsGlTest = GlTest;

const unsigned char* pixel(const Frame& f, int x, int y) { return &f.rgb[(std::size_t(y) * f.width + x) * 3]; }

bool is(const Frame& f, int x, int y, const unsigned char c[3])
{
    return x >= 0 && y >= 0 && x < f.width && y < f.height && std::memcmp(pixel(f, x, y), c, 3) == 0;
}

// The run of L's colour from the pinned point along L's direction on screen, worked
// here from the sphere's point under the window's centre and the light at its start.
double lightArrowReach(int width, int height)
{
    glutReshapeWindow(width, height);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != width; ++i) glutMainLoopEvent();
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), width);
    setProjection(width, height);
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    PixelTerms t;
    EXPECT_TRUE(explainPixel(width / 2, height / 2, t));
    pinExplained(t);
    drawFrame();
    const Frame f = readBackBuffer();
    const Vec3 eye = sphere(30, 10, 4);
    Vec3 p{};
    EXPECT_TRUE(sphereUnderPixel(eye, width, height, width / 2, height / 2, 0.4, p));
    const Vec3 l = normalized(sphere(45, 45, 1) - p);
    const auto a = project(p, eye, width, height), b = project(p + 1e-4 * l, eye, width, height);
    const double ux = b[0] - a[0], uy = b[1] - a[1], n = std::hypot(ux, uy);
    const unsigned char yellow[3] = {255, 255, 0};
    double reach = 0;
    for (double s = 2; s < height; s += 0.5) {
        bool seen = false;  // on the line or a pixel beside it
        for (int side = -1; side <= 1; ++side)
            seen = seen || is(f, static_cast<int>(a[0] + s * ux / n - side * uy / n),
                              static_cast<int>(a[1] + s * uy / n + side * ux / n), yellow);
        if (!seen) break;
        reach = s;
    }
    unpin(viewer);
    viewer.readout = ReadoutMode::hidden;
    return reach;
}

TEST_F(PinnedVectorsGlTest, TheArrowsReachASixthOfTheHeightInWindowsOfTwoSizes)
{
    for (const auto& [width, height] : {std::pair{500, 500}, std::pair{800, 400}}) {
        SCOPED_TRACE(std::to_string(width) + " by " + std::to_string(height));
        EXPECT_NEAR(lightArrowReach(width, height), height / 6.0, 2.5);
    }
    glutReshapeWindow(500, 500);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != 500; ++i) glutMainLoopEvent();
}

// V's ring round the point, 8 pixels out; the normal there points at the eye as well,
// and is a ring 6 pixels further out. Inside them the scene shows, and F3 over the
// ring or the letter reads the scene under them.
TEST_F(PinnedVectorsGlTest, VIsARingRoundThePoint)
{
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    const Frame plain = readBackBuffer();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(250, 250, t));
    pinExplained(t);
    drawFrame();
    const Frame f = readBackBuffer();
    const unsigned char magenta[3] = {255, 0, 255}, cyan[3] = {0, 255, 255};
    // Of 72 places round a circle about the point (the centre of pixel 250, 249 or its
    // corner), those in the colour.
    const auto round = [&](double radius, const unsigned char colour[3]) {
        int n = 0;
        for (int k = 0; k < 72; ++k) {
            const double c = std::cos(k * M_PI / 36), s = std::sin(k * M_PI / 36);
            bool seen = false;
            for (double centre : {0.0, 0.5})
                seen = seen || is(f, static_cast<int>(std::lround(250 + centre + radius * c)),
                                  static_cast<int>(std::lround(249 + centre + radius * s)), colour);
            n += seen;
        }
        return n;
    };
    const int onRing = round(8, magenta), nRing = round(14, cyan), inside = round(4.5, magenta);
    EXPECT_GT(onRing, 60);
    // F3 over the ring and over V's letter (the pixel farthest from the point that is
    // mostly magenta: the letter is antialiased over its dark edge) reads the sphere
    // under them, as the picture without the vectors has it, and the colour that
    // covers it.
    const auto mostlyMagenta = [&](int x, int y) {
        const unsigned char* p = pixel(f, x, y);
        return p[1] < 60 && p[0] > 150 && p[2] > 150;
    };
    int farX = 250, farY = 249;
    for (int y = 200; y < 300; ++y)
        for (int x = 200; x < 300; ++x)
            if (mostlyMagenta(x, y) && std::hypot(x - 250, y - 249) > std::hypot(farX - 250, farY - 249)) {
                farX = x;
                farY = y;
            }
    EXPECT_GT(std::hypot(farX - 250, farY - 249), 8 + 3 + 2);
    for (const auto& [x, y] : {std::pair{258, 249}, std::pair{farX, farY}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        ASSERT_TRUE(mostlyMagenta(x, y));
        PixelTerms under;
        ASSERT_TRUE(explainPixel(x, 500 - 1 - y, under));
        EXPECT_EQ(under.surface, Surface::frontSphere);
        EXPECT_TRUE(under.covered);
        const unsigned char* seen = pixel(f, x, y);
        EXPECT_EQ(std::vector<int>(under.covering, under.covering + 3), std::vector<int>(seen, seen + 3));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(under.screen[i], pixel(plain, x, y)[i]) << "channel " << i;
    }

    // A picture drawn at twice the scale, in a window twice as large, has the rings
    // twice as far out, their lines twice as wide, about the point twice as far from
    // the corner; the readout compact, so that its text and the bars, twice as large
    // too, stay clear of the point.
    glutReshapeWindow(1000, 1000);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != 1000; ++i) glutMainLoopEvent();
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), 1000);
    setProjection(1000, 1000);
    viewerRun.drawScale = 2;
    viewer.readout = ReadoutMode::compact;
    // Mesa's buffers take the window's new size at a swap.
    glutSwapBuffers();
    drawFrame();
    const Frame scaled = readBackBuffer();
    int twice = 0, wide = 0;
    for (int k = 0; k < 72; ++k) {
        const double c = std::cos(k * M_PI / 36), s = std::sin(k * M_PI / 36);
        const auto at = [&](double r) {
            return is(scaled, static_cast<int>(std::lround(500.5 + r * c)),
                      static_cast<int>(std::lround(498.5 + r * s)), magenta);
        };
        twice += at(16);
        wide += at(15) && at(17);
    }
    viewerRun.drawScale = 1;
    glutReshapeWindow(500, 500);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != 500; ++i) glutMainLoopEvent();
    glutSwapBuffers();
    setProjection(500, 500);
    EXPECT_GT(twice, 60);
    EXPECT_GT(wide, 40);
    EXPECT_GT(nRing, 40);  // the arrows that leave the point cross it here and there
    EXPECT_EQ(inside, 0);
    unpin(viewer);
    viewer.readout = ReadoutMode::hidden;
}

// Under the bars, inside their box: each term's colour, which at the start's red
// plastic the bars themselves show only in part (no emission), and the clamp mark's
// colour under the mark for its "1".
TEST_F(PinnedVectorsGlTest, TheLegendShowsEachTermsColourUnderTheBars)
{
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(250, 250, t));
    pinExplained(t);
    drawFrame();
    const Frame f = readBackBuffer();
    const PixelBox bars = readoutLayout().bars;
    ASSERT_GT(bars.height, barsHeight);
    const int legendTop = bars.y + bars.height - barsHeight;
    for (int term = 0; term < 4; ++term) {
        int count = 0;
        for (int y = bars.y; y < legendTop; ++y)
            for (int x = bars.x; x < bars.x + bars.width; ++x) count += is(f, x, y, barColours[term]);
        EXPECT_GE(count, 9) << "term " << term;
    }
    int one = 0;
    const int mark = bars.x + barStart + barsPerUnit;
    for (int y = bars.y; y < legendTop; ++y)
        for (int x = mark - 6; x <= mark + 6; ++x) one += is(f, x, y, barClampMark);
    EXPECT_GE(one, 5);
    // No term colour outside the legend's rows and the bars' own.
    int beside = 0;
    for (int y = bars.y; y < legendTop; ++y)
        for (int x = bars.x + bars.width; x < bars.x + bars.width + 20; ++x)
            for (int term = 0; term < 4; ++term) beside += is(f, x, y, barColours[term]);
    EXPECT_EQ(beside, 0);
    unpin(viewer);
    viewer.readout = ReadoutMode::hidden;
}

// The window at this size, and Mesa's buffers with it (they take the window's new
// size at a swap).
void resizeTo(int width, int height)
{
    glutReshapeWindow(width, height);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != width; ++i) glutMainLoopEvent();
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), width);
    setProjection(width, height);
    glutSwapBuffers();
}

// Everything drawn over the scene grows with the text: at 1280 x 720 and 1920 x 1080,
// at the text sizes 1 to 4 and the projector's, the green bar's swatch (6 pixels at the
// size 1), an ambient swatch of the legend (two thirds of the legend's text above its
// baseline) and V's magenta ring (a radius of 8 and a line of 2 at the size 1: 9 or
// 10 from the point's column to its right edge) keep their size at 1 over the capitals' height there, within 15 % (the
// capitals are 'H's rows of ink in the font the readout is set in, rounded by
// hinting), and the readout's box and the bars share no pixel. The projector's
// capitals are at least a 30th of the window's height.
TEST_F(PinnedVectorsGlTest, BarsLegendAndArrowsGrowWithTheCapitals)
{
    const unsigned char green[3] = {0, 255, 0}, magenta[3] = {255, 0, 255};
    struct Measured {
        double capitals = 0, swatch = 0, legendSwatch = 0, ring = 0;
    };
    const auto measure = [&](int width, int height, int size, bool projector) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", size " +
                     (projector ? std::string("for a projector") : std::to_string(size)));
        Measured m;
        resizeTo(width, height);
        viewer.readout = ReadoutMode::compact;
        viewer.textSize = 1;
        viewer.textForProjector = 0;
        drawFrame();
        PixelTerms t;
        EXPECT_TRUE(explainPixel(width / 2, height / 2, t));
        pinExplained(t);
        // F3's 33 lines beside the readout would set the text at 1 and cover the point.
        viewerRun.panelLines.clear();
        viewer.textSize = size;
        viewer.textForProjector = projector;
        drawFrame();
        const Frame f = readBackBuffer();
        const ReadoutLayout layout = readoutLayout();
        EXPECT_EQ(layout.textSize, projector ? viewerRun.projectorTextSize : size) << "the compact readout fits";
        m.capitals = capitalHeight(readoutFontAt(layout.textSize));
        if (projector) {
            EXPECT_GE(m.capitals * 30, height);
        }
        const PixelBox boxes[] = {layout.box, layout.panelBox, layout.bars};
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                EXPECT_FALSE(boxes[a].x < boxes[b].x + boxes[b].width && boxes[b].x < boxes[a].x + boxes[a].width &&
                             boxes[a].y < boxes[b].y + boxes[b].height && boxes[b].y < boxes[a].y + boxes[a].height)
                    << a << " over " << b;
        const PixelBox& bars = layout.bars;
        EXPECT_GT(bars.height, 0);
        int top = -1, bottom = -1;
        long legend = 0;
        for (int y = bars.y; y < bars.y + bars.height; ++y)
            for (int x = bars.x; x < bars.x + bars.width; ++x) {
                if (is(f, x, y, green)) {
                    if (bottom < 0) bottom = y;
                    top = y;
                }
                // The ambient colour below the green swatch's rows is the legend's.
                legend += y < bars.y + bars.height / 3 && is(f, x, y, barColours[1]);
            }
        m.swatch = top - bottom + 1;
        m.legendSwatch = std::sqrt(double(legend));
        // Right of the point along its row, where V's letter (at the ring's upper right)
        // is not, nor the bars, which at 4 reach over the ring's left.
        int right = -1;
        const int row = height - 1 - height / 2;
        for (int y = row - 1; y <= row + 1; ++y)
            for (int x = width / 2; x < width; ++x)
                if (is(f, x, y, magenta)) right = std::max(right, x);
        m.ring = right - width / 2 + 1;
        unpin(viewer);
        viewer.readout = ReadoutMode::hidden;
        viewer.textSize = 1;
        viewer.textForProjector = 0;
        return m;
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        const Measured one = measure(width, height, 1, false);
        EXPECT_EQ(one.swatch, 6);
        EXPECT_NEAR(one.ring, 9.5, 0.5);
        for (int size = 1; size <= 5; ++size) {
            const Measured m = measure(width, height, std::min(size, 4), size == 5);
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", size " + std::to_string(size));
            const double k = m.capitals / one.capitals;
            EXPECT_NEAR(m.swatch / one.swatch, k, 0.15 * k);
            EXPECT_NEAR(m.legendSwatch / one.legendSwatch, k, 0.15 * k);
            EXPECT_NEAR(m.ring / one.ring, k, 0.15 * k);
        }
    }
    resizeTo(500, 500);
}

// At 1280 x 720 the whole readout is too tall at the text size 4 beside the bars: it is
// set smaller, a line after the headline says so, and the box drawn is as tall as its
// lines at the size shown.
TEST_F(PinnedVectorsGlTest, TheReadoutSaysWhenItSetsTheTextSmaller)
{
    resizeTo(1280, 720);
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    PixelTerms t;
    EXPECT_TRUE(explainPixel(640, 360, t));
    pinExplained(t);
    viewer.textSize = 4;
    drawFrame();
    const Frame f = readBackBuffer();
    const ReadoutLayout layout = readoutLayout();
    EXPECT_LT(layout.textSize, 4);
    ASSERT_GE(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[1],
              "text size 4 needs a larger window: shown at " + std::to_string(int(layout.textSize)));
    int width = 0, height = 0;
    readoutSize(layout.lines, readoutFontAt(layout.textSize), width, height);
    const unsigned char box[3] = {26, 26, 31};
    int top = layout.box.y;
    while (top < f.height && is(f, layout.box.x, top, box)) ++top;
    EXPECT_EQ(top - layout.box.y, height);
    unpin(viewer);
    viewer.readout = ReadoutMode::hidden;
    viewer.textSize = 1;
    resizeTo(500, 500);
}

}  // namespace
