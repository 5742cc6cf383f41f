// The explanation drawn on the surface in a real context: the explained triangle's
// vertices as discs in OpenGL's colours where the camera puts them, labelled with the
// factor that F3's cause turns on, and a narrow spot's edge as a line between the
// pixels that the spot lights and those it does not, in every view that shows it.
#include "gl_window.h"
#include "support/view_math.h"

#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/spot_edge_draw.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using SurfaceMarksGlTest = GlTest;

const unsigned char* pixel(const Frame& f, int x, int y) { return &f.rgb[(std::size_t(y) * f.width + x) * 3]; }

bool isEdge(const Frame& f, int x, int y) { return std::memcmp(pixel(f, x, y), spotEdgeColour, 3) == 0; }

int edgePixels(const Frame& f)
{
    int n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) n += isEdge(f, x, y);
    return n;
}

Vec3 eyeOf() { return sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance); }

TEST_F(SurfaceMarksGlTest, TheExplainedTrianglesVerticesAreDiscsInOpenGLsColoursLabelledWithTheSpot)
{
    narrowSpotOnTheCube();
    // Compact, so that the readout leaves the triangle's corners in sight.
    viewer.readout = ReadoutMode::compact;
    drawFrame();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(115, 265, t));
    ASSERT_TRUE(t.triangle);
    pinExplained(t);
    drawFrame();
    const Frame f = readBackBuffer();
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v + 1));
        EXPECT_EQ(std::string(viewerRun.pinnedTriangle.labels[v]), std::to_string(v + 1) + ": spot 0");
        const Vector& w = t.vertices[v].world;
        const auto at = project({w.x, w.y, w.z}, eyeOf(), 500, 500);
        const int x = static_cast<int>(std::floor(at[0])), y = static_cast<int>(std::floor(at[1]));
        if (x < 0 || y < 0 || x >= 500 || y >= 500) continue;
        EXPECT_TRUE(probe(f, x, y, {0.06, 0, 0}, 2.5 / 255));
        // The light ring round the disc, 5 to 6 pixels out: nearly every pixel whose
        // centre lies in its middle, all round.
        int ring = 0, white = 0;
        for (int py = y - 8; py <= y + 8; ++py)
            for (int px = x - 8; px <= x + 8; ++px) {
                const double r = std::hypot(px + 0.5 - at[0], py + 0.5 - at[1]);
                if (r < 5.3 || r > 5.7) continue;
                ++ring;
                white += probe(f, px, py, {1, 1, 1}, 0.1);
            }
        EXPECT_GE(ring, 8);
        EXPECT_GE(white, ring * 9 / 10);
    }
    unpin(viewer);
}

// A spot of cutoff 10 aimed at the sphere's centre: on the row 217 from the top, the
// true surface under 224 lies outside the cone and under 225 inside it. The line is
// drawn on the inside pixel, and neither a few pixels out nor a few in.
TEST_F(SurfaceMarksGlTest, ANarrowSpotsEdgeIsALineBetweenItsLitAndUnlitPixelsInEveryView)
{
    viewer.light0.spotCutoff = 10;
    const int row = 500 - 1 - 217;
    for (const LightingView view : {LightingView::vertices, LightingView::pixels, LightingView::difference,
                                    LightingView::split}) {
        SCOPED_TRACE(static_cast<int>(view));
        viewer.lightingView = view;
        drawFrame();
        const Frame f = readBackBuffer();
        EXPECT_TRUE(isEdge(f, 225, row));
        EXPECT_FALSE(isEdge(f, 221, row));
        EXPECT_FALSE(isEdge(f, 229, row));
    }
    // Hidden, and at cutoff 180, where the spot has no edge, no pixel has the line's
    // colour.
    viewer.lightingView = LightingView::vertices;
    drawFrame();
    EXPECT_GT(edgePixels(readBackBuffer()), 40);
    viewer.spotEdgeShown = 0;
    drawFrame();
    EXPECT_EQ(edgePixels(readBackBuffer()), 0);
    viewer.spotEdgeShown = 1;
    viewer.light0.spotCutoff = 180;
    drawFrame();
    EXPECT_EQ(edgePixels(readBackBuffer()), 0);
}

// The floors are drawn after the solids: the edge on the cube's top face stays where a
// floor is shown behind it, and the floor's own pool of light gets an edge of its own.
TEST_F(SurfaceMarksGlTest, TheEdgeOnASolidStaysWithTheFloorShownBehindIt)
{
    narrowSpotOnTheCube();
    drawFrame();
    const Frame without = readBackBuffer();
    viewer.floorShown = 1;
    drawFrame();
    const Frame with = readBackBuffer();
    int onTheCube = 0, kept = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            if (isEdge(without, x, y)) {
                ++onTheCube;
                kept += isEdge(with, x, y);
            }
    EXPECT_GT(onTheCube, 40);
    EXPECT_EQ(kept, onTheCube);
    EXPECT_GT(edgePixels(with), onTheCube);
}

}  // namespace
