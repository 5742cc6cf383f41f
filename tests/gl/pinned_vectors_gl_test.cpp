// The pinned point's vectors and the term bars' legend as a real context draws them:
// arrows a sixth of the viewport's height long whatever its size, V's ring round the
// point, and each term's colour beside the bars.
#include "gl_window.h"
#include "support/view_math.h"

#include "core/explain/pixel_terms.h"
#include "core/explain/term_bars.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"

#include <GL/freeglut.h>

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

}  // namespace
