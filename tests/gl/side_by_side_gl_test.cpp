// The side-by-side view in a real context: each half holds the picture that a window
// of its picture's size draws in the view it shows, whole, the split's line between
// and the background round them; F3 in either half gives that window's account of
// the same pixel of the picture and names the half; a pin found again without F3 is
// found in OpenGL's picture; the readout stays the window's.
#include "gl_window.h"

#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using SideBySideGlTest = GlTest;

// In the window of 500 by 500 a gap of 500 / 250 = 2 columns leaves each picture
// (500 - 2) / 2 = 249 wide and, at the window's aspect of 1, 249 high: (500 - 249) / 2
// = 125 rows above the bottom, the left one at the left edge, the right one at the
// right edge, from column 500 - 249 = 251.
constexpr int side = 249, bottom = 125, rightLeft = 251, gapLeft = 249;

const unsigned char* at(const Frame& f, int column, int row)
{
    return &f.rgb[(static_cast<std::size_t>(row) * f.width + column) * 3];
}

// The picture of a window of this size in the view.
Frame drawnAt(LightingView view, int width, int height)
{
    viewer.lightingView = view;
    setProjection(width, height);
    drawFrame();
    const Frame f = readBackBuffer();
    setProjection(500, 500);
    return f;
}

// F3's report of a window of this size in the view, at the pixel from its upper left.
std::string explainedAt(LightingView view, int width, int height, int x, int y)
{
    viewer.lightingView = view;
    setProjection(width, height);
    drawFrame();
    PixelTerms t;
    EXPECT_TRUE(explainPixel(x, y, t));
    setProjection(500, 500);
    std::ostringstream out;
    writePixelTerms(out, t);
    return out.str();
}

// The report less its lines that name the pixel and the view.
std::string withoutPlace(const std::string& report)
{
    std::istringstream in(report);
    std::string rest, line;
    while (std::getline(in, line))
        if (line.rfind("pixel: ", 0) != 0 && line.rfind("view: ", 0) != 0) rest += line + '\n';
    return rest;
}

struct Scene {
    const char* what;
    void (*set)();
};
const Scene scenes[] = {
    {"start-up", [] {}},
    {"the narrow spot, flat shading, coarse mesh",
     [] {
         narrowSpotOnTheCube();
         viewer.shadeModel = ShadeModel::flat;
         viewer.meshDetail = 1;
     }},
};

TEST_F(SideBySideGlTest, EachHalfIsItsViewsWholePictureAtThePicturesSize)
{
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.what);
        restoreViewerState(glStartupState());
        s.set();
        const Frame openGL = drawnAt(LightingView::vertices, side, side);
        const Frame equation = drawnAt(LightingView::pixels, side, side);
        const Frame both = drawnAt(LightingView::sideBySide, 500, 500);
        int leftDiffers = 0, rightDiffers = 0, halvesDiffer = 0, others = 0;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const unsigned char* left = at(both, column, bottom + row);
                const unsigned char* right = at(both, rightLeft + column, bottom + row);
                const unsigned char* o = at(openGL, column, row);
                const unsigned char* e = at(equation, column, row);
                int l = 0, r = 0, between = 0;
                for (int i = 0; i < 3; ++i) {
                    l = std::max(l, std::abs(left[i] - o[i]));
                    r = std::max(r, std::abs(right[i] - e[i]));
                    between = std::max(between, std::abs(left[i] - right[i]));
                }
                leftDiffers += l > 1;
                rightDiffers += r > 1;
                halvesDiffer += between > 16;
            }
        EXPECT_EQ(leftDiffers, 0);
        EXPECT_EQ(rightDiffers, 0);
        // Not one picture twice: the highlight or the spot differ.
        EXPECT_GT(halvesDiffer, 20);
        // The split's white line between the pictures, from top to bottom, and the
        // background (black) above and below them.
        for (int row = 0; row < 500; ++row) {
            for (int column = gapLeft; column < rightLeft; ++column) {
                const unsigned char* p = at(both, column, row);
                others += p[0] != 255 || p[1] != 255 || p[2] != 255;
            }
            if (row >= bottom && row < bottom + side) continue;
            for (int column : {0, 100, 248, 251, 400, 499}) {
                const unsigned char* p = at(both, column, row);
                others += p[0] != 0 || p[1] != 0 || p[2] != 0;
            }
        }
        EXPECT_EQ(others, 0);
    }
}

TEST_F(SideBySideGlTest, F3InEitherHalfIsTheAccountOfThatPicturesPixelAndNamesTheHalf)
{
    // In a picture's pixels from its upper left: the front sphere's highlight and its
    // middle at start-up, and the cube's top face under the narrow spot.
    const struct {
        bool spot;
        int x, y;
        const char* surface;
    } cases[] = {{false, 121, 113, "front sphere"}, {false, 124, 124, "front sphere"}, {true, 57, 132, "front cube"}};
    for (const auto& c : cases) {
        const int windowY = 500 - bottom - side + c.y;
        SCOPED_TRACE("picture's pixel " + std::to_string(c.x) + ", " + std::to_string(c.y));
        restoreViewerState(glStartupState());
        if (c.spot) narrowSpotOnTheCube();
        const std::string left = explainedAt(LightingView::sideBySide, 500, 500, c.x, windowY);
        const std::string right = explainedAt(LightingView::sideBySide, 500, 500, rightLeft + c.x, windowY);
        EXPECT_NE(left.find("view: side by side, left half: lit at the vertices (OpenGL)\n"), std::string::npos)
            << left;
        EXPECT_NE(right.find("view: side by side, right half: lit at every pixel (the equation)\n"), std::string::npos)
            << right;
        EXPECT_NE(left.find("pixel: " + std::to_string(c.x) + ", " + std::to_string(windowY) + "\n"),
                  std::string::npos);
        EXPECT_NE(left.find(std::string("surface: ") + c.surface + "\n"), std::string::npos) << left;
        EXPECT_NE(left.find("\npoint: "), std::string::npos) << left;
        EXPECT_EQ(withoutPlace(left), withoutPlace(explainedAt(LightingView::vertices, side, side, c.x, c.y)));
        EXPECT_EQ(withoutPlace(right), withoutPlace(explainedAt(LightingView::pixels, side, side, c.x, c.y)));
    }
    restoreViewerState(glStartupState());
    // The line between the pictures and the band above them.
    for (const auto& [x, y] : {std::pair<int, int>{250, 250}, std::pair<int, int>{100, 20}}) {
        const std::string report = explainedAt(LightingView::sideBySide, 500, 500, x, y);
        EXPECT_NE(report.find("view: side by side, outside both pictures\nsurface: background\n"), std::string::npos)
            << report;
    }
}

TEST_F(SideBySideGlTest, APinFoundAgainWithoutF3IsFoundInOpenGLsPicture)
{
    viewer.lightingView = LightingView::sideBySide;
    drawFrame();
    PixelTerms t;
    // The front sphere in the right picture.
    ASSERT_TRUE(explainPixel(rightLeft + 122, 500 - bottom - side + 104, t));
    ASSERT_TRUE(t.onSurface && t.triangle);
    pinPoint(viewer, t.surface, t.point);
    viewerRun.pinnedTriangle = {};
    followPin();
    const PinnedTriangle& found = viewerRun.pinnedTriangle;
    ASSERT_TRUE(found.found);
    // Found through another pick square, the same corners to within float's rounding.
    for (int v = 0; v < 3; ++v) EXPECT_LT(length(found.corners[v] - t.vertices[v].world), 1e-6) << "vertex " << v + 1;
    const std::vector<std::string>& panel = viewerRun.panelLines;
    EXPECT_NE(std::find(panel.begin(), panel.end(), "view: side by side, left half: lit at the vertices (OpenGL)"),
              panel.end());
}

// The readout is laid out in the whole window while a picture is drawn or explained:
// F3 over it, where it covers a picture, names the readout; the pinned point's
// vectors stand at the point in each picture, and the readout over them.
TEST_F(SideBySideGlTest, TheReadoutIsTheWindowsAndTheVectorsAreInBothPictures)
{
    viewer.lightingView = LightingView::sideBySide;
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    PixelTerms t;
    const int x = 122, y = 104, windowY = 500 - bottom - side + y;
    ASSERT_TRUE(explainPixel(rightLeft + x, windowY, t));
    pinExplained(t);
    drawFrame();
    const ReadoutLayout readout = readoutLayout();
    ASSERT_GT(readout.box.height, 0);
    // The readout's top row, at the lower left, lies in the left picture.
    const int row = readout.box.y + readout.box.height - 2, column = readout.box.x + 2;
    ASSERT_GE(row, bottom);
    ASSERT_TRUE(explainPixel(column, 499 - row, t));
    EXPECT_STREQ(surfaceName(t.surface), "readout");
    // N in cyan beside the point in each picture, where the compact readout leaves
    // both in view.
    viewer.readout = ReadoutMode::compact;
    drawFrame();
    const Frame f = readBackBuffer();
    for (int left : {0, rightLeft}) {
        int cyan = 0;
        for (int dy = -25; dy <= 25; ++dy)
            for (int dx = -25; dx <= 25; ++dx) {
                const unsigned char* p = at(f, left + x + dx, 499 - windowY + dy);
                cyan += p[0] == 0 && p[1] == 255 && p[2] == 255;
            }
        EXPECT_GT(cyan, 5) << "picture at " << left;
    }
}

}  // namespace
