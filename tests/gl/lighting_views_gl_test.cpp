// The lighting views in a real context: the equation's picture against F3's equation
// at sampled pixels of every surface, the difference against the two pictures
// captured, the split against its halves, and F3 naming the view it explains.
#include "gl_window.h"

#include "core/explain/pixel_terms.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/lighting_views.h"
#include "core/model/run.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using LightingViewsGlTest = GlTest;

Frame drawView(LightingView view)
{
    viewer.lightingView = view;
    drawFrame();
    return readBackBuffer();
}

Frame surfacesPass()
{
    drawFrame(FramePass::surfaces);
    return readBackBuffer();
}

Surface surfaceAt(const Frame& surfaces, int column, int row)
{
    return surfaceFromColour(&surfaces.rgb[(static_cast<std::size_t>(row) * surfaces.width + column) * 3]);
}

// Pixels (rows from the bottom) well inside each solid's patches on screen: a few of
// each surface whose neighbours three pixels away all show that surface too.
std::map<Surface, std::vector<std::pair<int, int>>> samples(const Frame& surfaces, std::size_t each)
{
    std::map<Surface, std::vector<std::pair<int, int>>> found;
    for (int row = 3; row < surfaces.height - 3; row += 7)
        for (int column = 3; column < surfaces.width - 3; column += 7) {
            const Surface s = surfaceAt(surfaces, column, row);
            if (s == Surface::background || s == Surface::lightMarker) continue;
            bool inside = true;
            for (int dy = -3; dy <= 3; dy += 3)
                for (int dx = -3; dx <= 3; dx += 3) inside = inside && surfaceAt(surfaces, column + dx, row + dy) == s;
            if (inside) found[s].push_back({column, row});
        }
    for (auto& [s, pixels] : found) {
        // Spread over the patch: every n-th.
        std::vector<std::pair<int, int>> spread;
        const std::size_t step = std::max<std::size_t>(1, pixels.size() / each);
        for (std::size_t i = 0; i < pixels.size() && spread.size() < each; i += step) spread.push_back(pixels[i]);
        pixels = spread;
    }
    return found;
}

std::string report(const PixelTerms& t)
{
    std::ostringstream out;
    writePixelTerms(out, t);
    return out.str();
}

const unsigned char* at(const Frame& f, int column, int row)
{
    return &f.rgb[(static_cast<std::size_t>(row) * f.width + column) * 3];
}

int largestChannelDifference(const unsigned char* a, const unsigned char* b)
{
    int d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

struct LightingCase {
    const char* what;
    ShadeModel shade;
    int localViewer, twoSided;
    float w;  // of the light's position
    double cameraTheta, cameraPhi;
};

TEST_F(LightingViewsGlTest, EachPixelOfEverySurfaceIsTheEquationThatF3Prints)
{
    const LightingCase cases[] = {
        {"smooth, local viewer, two-sided", ShadeModel::smooth, 1, 1, 1, 30, 10},
        {"flat, infinite viewer, one-sided", ShadeModel::flat, 0, 0, 1, 30, 10},
        {"smooth, directional light, from above", ShadeModel::smooth, 1, 0, 0, 30, 40},
        {"flat, infinite viewer, two-sided, directional", ShadeModel::flat, 0, 1, 0, 30, -20},
        {"smooth, from the side, one-sided", ShadeModel::smooth, 1, 0, 1, 150, 30},
    };
    std::map<Surface, int> sampled;
    for (const LightingCase& c : cases) {
        SCOPED_TRACE(c.what);
        viewer.shadeModel = c.shade;
        viewer.localViewer = c.localViewer;
        viewer.twoSidedLighting = c.twoSided;
        viewer.light0.position[3] = c.w;
        viewer.cameraTheta = c.cameraTheta;
        viewer.cameraPhi = c.cameraPhi;
        viewer.lightingView = LightingView::vertices;
        const auto pixels = samples(surfacesPass(), 4);
        for (const auto& [surface, list] : pixels) sampled[surface] += static_cast<int>(list.size());
        const Frame picture = drawView(LightingView::pixels);
        for (const auto& [surface, list] : pixels)
            for (const auto& [column, row] : list) {
                SCOPED_TRACE(std::string(surfaceName(surface)) + " at " + std::to_string(column) + ", " +
                             std::to_string(picture.height - 1 - row));
                PixelTerms t;
                ASSERT_TRUE(explainPixel(column, picture.height - 1 - row, t));
                ASSERT_EQ(t.surface, surface);
                ASSERT_TRUE(t.onSurface);
                const unsigned char* seen = at(picture, column, row);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(seen[i], component(t.equation.clamped, i) * 255, 1.0) << "channel " << i;
                EXPECT_NE(report(t).find("view: lit at every pixel (the equation)\n"), std::string::npos);
            }
    }
    EXPECT_EQ(sampled.size(), 8u) << "every solid of both copies is sampled";
}

// The surfaces that the views read back, from the stencil in the box about the parts,
// against the surfaces pass read over the whole window: every pixel of every part
// lies in the box, whether the parts fill the window, stand in a corner of it, reach
// behind the eye or leave it, with the marker far from the solids and the floors shown.
TEST_F(LightingViewsGlTest, TheBoxReadBackHoldsEveryPixelOfEveryPart)
{
    const struct {
        const char* what;
        double cameraTheta, cameraPhi;
        float cameraDistance, lightDistance;
        int floorShown;
    } cases[] = {
        {"as at start", 30, 10, 4, 1, 0},
        {"the floors shown, from above", 30, 80, 4, 1, 1},
        {"far off, the marker far away", 200, -30, 20, 20, 1},
        {"among the solids", 30, 10, 0.3f, 1, 0},
        {"looking along the edge of the floors", 90, 0, 6, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewer.cameraTheta = c.cameraTheta;
        viewer.cameraPhi = c.cameraPhi;
        viewer.cameraDistance = c.cameraDistance;
        viewer.lightDistance = c.lightDistance;
        viewer.floorShown = c.floorShown;
        const Frame surfaces = surfacesPass();
        drawView(LightingView::pixels);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        PixelScene scene;
        readPixelSurfaces(viewport, scene);
        long parts = 0, wrong = 0;
        for (int row = 0; row < surfaces.height; ++row)
            for (int column = 0; column < surfaces.width; ++column) {
                const int x = column - scene.left, y = row - scene.bottom;
                const bool inBox = x >= 0 && y >= 0 && x < scene.width && y < scene.height;
                const Surface read =
                    inBox ? scene.surfaces[static_cast<std::size_t>(y) * scene.width + x] : Surface::background;
                const Surface s = surfaceAt(surfaces, column, row);
                parts += s != Surface::background;
                if (read != s && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << column << ", " << row << ": " << static_cast<int>(read) << " for "
                                  << static_cast<int>(s);
            }
        EXPECT_GT(parts, 0);
        EXPECT_EQ(wrong, 0);
    }
}

// The torus found from the mesh's point against the march from the eye, at every
// pixel of both tori in views that make its rays meet it at every slant and pass the
// near parts' edges over the far ones: the same meeting or none, the same colour on
// screen, and the picture on screen that colour.
TEST_F(LightingViewsGlTest, TheTorusFromTheMeshsPointIsTheMarchsAtEveryPixel)
{
    const struct {
        const char* what;
        double cameraTheta, cameraPhi;
        float cameraDistance;
        int meshDetail;
    } cases[] = {
        {"as at start", 30, 10, 4, 0},
        {"its ring edge on", 0, 0, 4, 0},
        {"close to the front torus, edge on", 0, 5, 1.6f, 0},
        {"its ring face on, from above", 90, 60, 3, 0},
        {"the coarsest mesh, edge on", 0, 2, 3, -3},
        {"the coarsest mesh, at a slant", 60, -30, 3, -3},
        {"the finest mesh, from below", 200, -40, 5, 3},
    };
    long pixels = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewer.cameraTheta = c.cameraTheta;
        viewer.cameraPhi = c.cameraPhi;
        viewer.cameraDistance = c.cameraDistance;
        viewer.meshDetail = c.meshDetail;
        const Frame picture = drawView(LightingView::pixels);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        PixelScene scene;
        readPixelSurfaces(viewport, scene);
        const PixelCamera camera = pixelCamera(viewer, scene.windowWidth, scene.windowHeight);
        const LightModel model = currentLightModel(viewer);
        long wrong = 0;
        for (int row = 0; row < scene.height; ++row)
            for (int column = 0; column < scene.width; ++column) {
                const std::size_t i = static_cast<std::size_t>(row) * scene.width + column;
                const Surface s = scene.surfaces[i];
                if (s != Surface::frontTorus && s != Surface::brassTorus) continue;
                ++pixels;
                const int x = scene.left + column, y = scene.windowHeight - 1 - (scene.bottom + row);
                Vector origin, direction;
                cameraRay(camera, x, y, origin, direction);
                const double along = dot(direction, normalized(-origin));
                const Shape shape = surfaceShape(s);
                const Pose pose = surfacePose(s, viewer);
                const SurfaceHit march = intersectShape(shape, pose, origin, direction);
                const SurfaceHit found =
                    intersectShapeNear(shape, pose, origin, direction, scene.meshDistance[i] / along);
                const auto where = [&] { return std::to_string(x) + ", " + std::to_string(y); };
                if (found.hit != march.hit) {
                    if (++wrong <= 5) ADD_FAILURE() << where() << ": a meeting where the march finds none or none";
                    continue;
                }
                if (!march.hit) continue;
                const LightingInputs in = lightingInputs(viewer, surfaceMaterial(s, viewer), model);
                const auto onScreen = [&](const SurfaceHit& h) {
                    const Vector lit = litColour(in, h.point, h.normal, facesAwayFromEye(h.point, h.normal, in.eye));
                    std::array<long, 3> rgb;
                    for (int k = 0; k < 3; ++k) rgb[k] = std::lround(component(lit, k) * 255);
                    return rgb;
                };
                const std::array<long, 3> marched = onScreen(march), newton = onScreen(found);
                const unsigned char* seen = at(picture, scene.left + column, scene.bottom + row);
                const std::array<long, 3> shown = {seen[0], seen[1], seen[2]};
                if ((newton != marched || shown != marched) && ++wrong <= 5)
                    ADD_FAILURE() << where() << ": marched " << marched[0] << " " << marched[1] << " " << marched[2]
                                  << ", found " << newton[0] << " " << newton[1] << " " << newton[2] << ", shown "
                                  << shown[0] << " " << shown[1] << " " << shown[2];
            }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_GT(pixels, 10000);
}

TEST_F(LightingViewsGlTest, TheShadeModelChangesOnlyOpenGLsPicture)
{
    viewer.shadeModel = ShadeModel::smooth;
    const Frame smooth = drawView(LightingView::pixels);
    const Frame openGLSmooth = drawView(LightingView::vertices);
    viewer.shadeModel = ShadeModel::flat;
    const Frame flat = drawView(LightingView::pixels);
    const Frame openGLFlat = drawView(LightingView::vertices);
    const Frame surfaces = surfacesPass();
    int differ = 0;
    for (int row = 0; row < smooth.height; ++row)
        for (int column = 0; column < smooth.width; ++column)
            // The marker looks as in OpenGL's picture, shade model and all.
            if (surfaceAt(surfaces, column, row) != Surface::lightMarker &&
                !std::equal(at(smooth, column, row), at(smooth, column, row) + 3, at(flat, column, row)))
                ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_FALSE(openGLSmooth.rgb == openGLFlat.rgb);
}

// The upper right corner that holds the difference view's legend at text size 1 (its
// title is about 160 pixels wide, its bar ends about 200 below the window's top), and a
// margin.
constexpr int legendWidth = 180, legendHeight = 230;

// Whether a pixel lies within one of another surface, where the difference picture
// draws an outline.
bool nearOtherSurface(const Frame& surfaces, int column, int row)
{
    const Surface s = surfaceAt(surfaces, column, row);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int c = column + dx, r = row + dy;
            if (c >= 0 && r >= 0 && c < surfaces.width && r < surfaces.height && surfaceAt(surfaces, c, r) != s)
                return true;
        }
    return false;
}

// A colour of the map as an outline shows it: 0.35 of the way to a grey of 160.
std::array<int, 3> outlined(std::array<int, 3> c)
{
    for (int& v : c) v = static_cast<int>(std::lround(v + (160 - v) * 0.35));
    return c;
}

TEST_F(LightingViewsGlTest, TheDifferenceIsThatOfTheTwoPicturesMagnified)
{
    narrowSpotOnTheCube();
    // The pictures compared, without the spot's edge drawn over each of them.
    viewer.spotEdgeShown = 0;
    const Frame surfaces = surfacesPass();
    const Frame openGL = drawView(LightingView::vertices);
    const Frame equation = drawView(LightingView::pixels);
    const Frame difference = drawView(LightingView::difference);
    const LightingDifference& measured = viewerRun.lightingDifference;
    ASSERT_TRUE(measured.measured);

    int largest = -1, largestX = 0, largestY = 0;
    double total = 0;
    long lit = 0;
    std::vector<std::pair<int, std::array<int, 3>>> byDifference;
    for (int row = openGL.height - 1; row >= 0; --row)
        for (int column = 0; column < openGL.width; ++column) {
            const int d = largestChannelDifference(at(openGL, column, row), at(equation, column, row));
            const unsigned char* shown = at(difference, column, row);
            const Surface s = surfaceAt(surfaces, column, row);
            // The legend stands in the upper right corner.
            if (column < openGL.width - legendWidth || row < openGL.height - legendHeight) {
                const std::array<int, 3> c = {shown[0], shown[1], shown[2]};
                // Outlines run where the surface changes, and where the torus passes
                // in front of itself.
                const bool plain = !nearOtherSurface(surfaces, column, row) && s != Surface::frontTorus &&
                                   s != Surface::brassTorus;
                if (plain) byDifference.push_back({d, c});
                if (d == 0) {
                    EXPECT_TRUE(c == (std::array<int, 3>{0, 0, 4}) || c == outlined({0, 0, 4}));
                }
                if (d >= 32) {
                    EXPECT_TRUE(c == (std::array<int, 3>{252, 253, 191}) || c == outlined({252, 253, 191}));
                }
            }
            if (s == Surface::background || s == Surface::lightMarker) continue;
            total += d;
            ++lit;
            if (d > largest) {
                largest = d;
                largestX = column;
                largestY = openGL.height - 1 - row;
            }
        }
    EXPECT_EQ(measured.largest, largest);
    EXPECT_EQ(measured.x, largestX);
    EXPECT_EQ(measured.y, largestY);
    EXPECT_NEAR(measured.mean, total / lit, 1e-9);
    EXPECT_STREQ(surfaceName(measured.surface), "front cube");
    EXPECT_GE(measured.largest, 80);

    // Away from the outlines, none is the map's darkest, 32/255 or more (8 times it
    // fills the scale) its brightest, and a larger difference is never darker.
    std::sort(byDifference.begin(), byDifference.end());
    int lastDifference = -1, lastBrightness = -1;
    for (const auto& [d, shown] : byDifference) {
        if (d == 0) {
            EXPECT_EQ(shown, (std::array<int, 3>{0, 0, 4}));
        }
        if (d >= 32) {
            EXPECT_EQ(shown, (std::array<int, 3>{252, 253, 191}));
        }
        const int brightness = shown[0] + shown[1] + shown[2];
        if (d > lastDifference) {
            EXPECT_GE(brightness, lastBrightness) << "difference " << d;
            lastBrightness = brightness;
            lastDifference = d;
        }
    }

    // The pixel of the example: the equation's 0.3786 against OpenGL's 0.06 in red.
    const int x = 115, y = 265, row = openGL.height - 1 - y;
    EXPECT_NEAR(at(equation, x, row)[0], 0.3786 * 255, 1);
    EXPECT_NEAR(at(openGL, x, row)[0], 0.06 * 255, 1);
    PixelTerms t;
    ASSERT_TRUE(explainPixel(x, y, t));
    const std::string text = report(t);
    EXPECT_NE(text.find("view: the difference, magnified 8 times\n"), std::string::npos) << text;
    char expected[200];
    std::snprintf(expected, sizeof expected, "OpenGL's on screen: %.6g, %.6g, %.6g\n", at(openGL, x, row)[0] / 255.0f,
                  at(openGL, x, row)[1] / 255.0f, at(openGL, x, row)[2] / 255.0f);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    std::snprintf(expected, sizeof expected, "the equation's on screen: %.6g, %.6g, %.6g\n",
                  at(equation, x, row)[0] / 255.0f, at(equation, x, row)[1] / 255.0f, at(equation, x, row)[2] / 255.0f);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// Under the narrow spot the front cube's differences, counted here from the two
// pictures, fall as the mesh becomes finer: at the start-up mesh the face's corners
// lie outside the cone, and more vertices inside it bring OpenGL's colour towards
// the equation's. The largest stays high the longest, at the spot's edge, which
// OpenGL smears over a triangle however small.
// The legend's letters are set in the text's font, antialiased (grey between the white
// ink and the dark map behind them), and grow with the text size: the rows of its
// first line's letters (the title's, those with a pixel nearer white than black), from
// the window's top less 10, twice as many at size 2.
TEST_F(LightingViewsGlTest, TheLegendsLabelsAreAntialiasedAndGrowWithTheTextSize)
{
    int previous = 0;
    for (int size : {1, 2}) {
        SCOPED_TRACE("text size " + std::to_string(size));
        viewer.textSize = size;
        const Frame f = drawView(LightingView::difference);
        // Left of the bar, 10 from the window's right and 14 wide, and its gap of 4.
        const int labelsRight = f.width - 10 - 14 - 4;
        int grey = 0, rows = 0;
        for (int row = f.height - 1; row >= f.height - 10 - 40; --row) {
            bool white = false;
            for (int column = 0; column < labelsRight; ++column) {
                const unsigned char* p = at(f, column, row);
                const bool neutral = std::abs(p[0] - p[1]) < 8 && std::abs(p[1] - p[2]) < 8;
                grey += neutral && p[0] > 40 && p[0] < 215;
                white = white || (neutral && p[0] > 128);
            }
            if (white)
                ++rows;
            else if (rows > 0)
                break;
        }
        EXPECT_GT(grey, 10);
        if (previous == 0)
            EXPECT_GE(rows, 6);  // "OpenGL - equation" at 8 points
        else
            EXPECT_NEAR(rows, 2 * previous, 2);
        previous = rows;
    }
}

// At the picture's scale 2, in a window twice as large, the legend's colour bar is
// twice as wide, twice as far from the window's right edge and its top twice as far
// from the window's top: 14 pixels wide and 10 in at the scale 1, 28 wide and 20 in
// at 2. The bar and its mark are what is coloured (neither grey, as the letters are,
// nor black, as the background is) in the window's upper right corner, 100 pixels
// square at the scale 1: the mark in the map's brightest colour at the top, then a
// gap, then the bar. Above the mark, the title's white letters span more than 120
// pixels at the scale 1.
TEST_F(LightingViewsGlTest, TheLegendIsTwiceAsLargeAtTwiceTheScale)
{
    int markDrop[2] = {0, 0}, barDrop[2] = {0, 0};
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const int size = 500 * scale;
        glutReshapeWindow(size, size);
        for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != size; ++i) glutMainLoopEvent();
        ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), size);
        // Mesa's buffers take the window's new size at a swap.
        glutSwapBuffers();
        setProjection(size, size);
        viewerRun.drawScale = scale;
        const Frame f = drawView(LightingView::difference);
        viewerRun.drawScale = 1;
        int left = size, right = -1, top = -1;
        std::vector<bool> colouredRow(size, false);
        for (int row = size - 100 * scale; row < size; ++row)
            for (int column = size - 100 * scale; column < size; ++column) {
                const unsigned char* p = at(f, column, row);
                const int most = std::max({p[0], p[1], p[2]}), least = std::min({p[0], p[1], p[2]});
                if (most - least < 24) continue;
                colouredRow[row] = true;
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::max(top, row);
            }
        ASSERT_GE(top, 0);
        EXPECT_EQ(right, size - 1 - 10 * scale);
        EXPECT_EQ(right - left + 1, 14 * scale);
        const unsigned char* apex = at(f, (left + right) / 2, top - 1);
        EXPECT_EQ(apex[0], 252);
        EXPECT_EQ(apex[2], 191);
        int gap = top;
        while (gap > 0 && colouredRow[gap]) --gap;
        int bar = gap;
        while (bar > 0 && !colouredRow[bar]) --bar;
        EXPECT_GE(gap - bar, scale) << "a gap between the mark and the bar";
        markDrop[scale - 1] = size - 1 - top;
        barDrop[scale - 1] = size - 1 - bar;
        // The title: white letters above the mark, across the corner's left.
        int titleLeft = size, titleRight = -1;
        for (int row = top + 1; row < size; ++row)
            for (int column = size - 250 * scale; column < size; ++column) {
                const unsigned char* p = at(f, column, row);
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                    titleLeft = std::min(titleLeft, column);
                    titleRight = std::max(titleRight, column);
                }
            }
        EXPECT_GT(titleRight - titleLeft, 120 * scale);
    }
    EXPECT_NEAR(markDrop[1], 2 * markDrop[0], 3);
    EXPECT_NEAR(barDrop[1], 2 * barDrop[0], 3);
    glutReshapeWindow(500, 500);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != 500; ++i) glutMainLoopEvent();
    glutSwapBuffers();
    setProjection(500, 500);
}

// With the light's colours all 0, OpenGL's colour and the equation's are the
// material's emission and its ambient share of the scene's: no difference anywhere,
// the whole picture the map's darkest but for the outlines, which run along the
// front sphere's silhouette and nowhere inside it.
TEST_F(LightingViewsGlTest, TheSolidsOutlinesShowWhereThereIsNoDifference)
{
    for (float* colour : {viewer.light0.ambient, viewer.light0.diffuse, viewer.light0.specular})
        std::fill(colour, colour + 3, 0.0f);
    const Frame surfaces = surfacesPass();
    const Frame f = drawView(LightingView::difference);
    EXPECT_EQ(viewerRun.lightingDifference.largest, 0);
    EXPECT_EQ(viewerRun.lightingDifference.mean, 0);
    int silhouette = 0, outlinedSilhouette = 0, inside = 0, outlinedInside = 0;
    for (int row = 2; row < f.height - 2; ++row)
        for (int column = 2; column < f.width - 2; ++column) {
            if (surfaceAt(surfaces, column, row) != Surface::frontSphere) continue;
            const unsigned char* p = at(f, column, row);
            const bool outline = p[0] >= 40 && p[1] >= 40 && p[2] >= 40;
            bool edge = false, deep = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const bool other = surfaceAt(surfaces, column + dx, row + dy) != Surface::frontSphere;
                    deep = deep && !other;
                    edge = edge || (other && std::abs(dx) + std::abs(dy) == 1);
                }
            if (edge) {
                ++silhouette;
                outlinedSilhouette += outline;
            }
            if (deep) {
                ++inside;
                outlinedInside += !(p[0] == 0 && p[1] == 0 && p[2] == 4);
            }
        }
    EXPECT_GT(silhouette, 200);
    EXPECT_GE(outlinedSilhouette, silhouette * 9 / 10);
    EXPECT_GT(inside, 5000);
    EXPECT_EQ(outlinedInside, 0);
}

TEST_F(LightingViewsGlTest, TheCubesDifferenceFallsAsTheMeshBecomesFiner)
{
    narrowSpotOnTheCube();
    std::vector<int> largest;
    std::vector<double> mean;
    for (int detail : {0, 1, 2, 3}) {
        viewer.meshDetail = detail;
        const Frame surfaces = surfacesPass();
        const Frame openGL = drawView(LightingView::vertices);
        const Frame equation = drawView(LightingView::pixels);
        int most = 0;
        double total = 0;
        long pixels = 0;
        for (int row = 0; row < openGL.height; ++row)
            for (int column = 0; column < openGL.width; ++column)
                if (surfaceAt(surfaces, column, row) == Surface::frontCube) {
                    const int d = largestChannelDifference(at(openGL, column, row), at(equation, column, row));
                    most = std::max(most, d);
                    total += d;
                    ++pixels;
                }
        ASSERT_GT(pixels, 0);
        largest.push_back(most);
        mean.push_back(total / pixels);
        std::printf("mesh detail %g: the front cube's largest difference %d/255, mean %.2f/255\n",
                    std::ldexp(1.0, detail), most, total / pixels);
    }
    EXPECT_GE(largest[0], 80);
    for (std::size_t i = 1; i < largest.size(); ++i) {
        EXPECT_LE(largest[i], largest[i - 1]) << "at factor " << (1 << i);
        EXPECT_LT(mean[i], mean[i - 1]) << "at factor " << (1 << i);
    }
    EXPECT_LT(largest.back(), largest.front());
}

TEST_F(LightingViewsGlTest, TheSplitIsOpenGLsLeftAndTheEquationsRightWithALineBetween)
{
    narrowSpotOnTheCube();
    const Frame openGL = drawView(LightingView::vertices);
    const Frame equation = drawView(LightingView::pixels);
    const Frame split = drawView(LightingView::split);
    const int middle = split.width / 2;
    int leftDiffers = 0, rightDiffers = 0;
    for (int row = 0; row < split.height; ++row)
        for (int column = 0; column < split.width; ++column) {
            const unsigned char* s = at(split, column, row);
            const Frame& from = column < middle ? openGL : equation;
            if (column == middle)
                EXPECT_EQ(s[0] + s[1] + s[2], 3 * 255);
            else if (!std::equal(s, s + 3, at(from, column, row)))
                ++(column < middle ? leftDiffers : rightDiffers);
        }
    EXPECT_EQ(leftDiffers, 0);
    EXPECT_EQ(rightDiffers, 0);
    // Each half differs from the other picture there: the halves are not both one.
    EXPECT_FALSE(openGL.rgb == equation.rgb);

    PixelTerms t;
    ASSERT_TRUE(explainPixel(100, 250, t));
    EXPECT_NE(report(t).find("view: split, left half: lit at the vertices (OpenGL)\n"), std::string::npos);
    ASSERT_TRUE(explainPixel(400, 250, t));
    EXPECT_NE(report(t).find("view: split, right half: lit at every pixel (the equation)\n"), std::string::npos);
}

// The line of a report that starts so, without its label; empty where there is none.
std::string line(const std::string& report, const std::string& start)
{
    std::istringstream in(report);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(start, 0) == 0) return l.substr(start.size());
    return "";
}

bool channels(const std::string& values, double c[3])
{
    return std::sscanf(values.c_str(), "%lf, %lf, %lf", &c[0], &c[1], &c[2]) == 3;
}

// In every view F3's `on screen` is what the view shows at the pixel, and its terms
// add up to OpenGL's own pixel: where the view shows another, a line gives OpenGL's
// beside it. Under the narrow spot, where the equation's cube and OpenGL's differ.
TEST_F(LightingViewsGlTest, F3SaysWhatIsOnScreenAndGivesOpenGLsOwnPixelBesideIt)
{
    narrowSpotOnTheCube();
    const Frame surfaces = surfacesPass();
    const Frame openGL = drawView(LightingView::vertices);
    const Frame equation = drawView(LightingView::pixels);
    const Frame difference = drawView(LightingView::difference);
    const Frame split = drawView(LightingView::split);
    const int middle = openGL.width / 2;
    std::vector<std::pair<int, int>> pixels = {{115, 265}, {middle, 250}};
    for (const auto& [surface, list] : samples(surfaces, 6))
        for (const auto& [column, row] : list) pixels.push_back({column, openGL.height - 1 - row});
    const struct {
        LightingView view;
        const Frame& picture;
    } views[] = {{LightingView::vertices, openGL},
                 {LightingView::pixels, equation},
                 {LightingView::difference, difference},
                 {LightingView::split, split}};
    int differs = 0;
    for (const auto& v : views) {
        viewer.lightingView = v.view;
        drawFrame();
        for (const auto& [x, y] : pixels) {
            const int row = openGL.height - 1 - y;
            // The legend of the difference stands in the upper right corner.
            if (v.view == LightingView::difference && x >= openGL.width - legendWidth &&
                row >= openGL.height - legendHeight)
                continue;
            SCOPED_TRACE("view " + std::to_string(static_cast<int>(v.view)) + " at " + std::to_string(x) + ", " +
                         std::to_string(y));
            PixelTerms t;
            ASSERT_TRUE(explainPixel(x, y, t));
            const std::string text = report(t);
            const Surface s = surfaceAt(surfaces, x, row);
            const bool lit = s != Surface::lightMarker;
            const char* shows = "OpenGL's colour";
            if (v.view == LightingView::pixels && lit) shows = "the equation's colour";
            if (v.view == LightingView::difference) shows = "the difference's colour in the colour map";
            if (v.view == LightingView::split && x == middle) shows = "the split's line";
            if (v.view == LightingView::split && x > middle && lit) shows = "the equation's colour";
            EXPECT_NE(line(text, "screen keeps: ").find("bits a channel: on screen is " + std::string(shows) +
                                                        " in steps of 1/255, 1/255, 1/255"),
                      std::string::npos)
                << text;
            double shown[3], own[3], sum[3];
            ASSERT_TRUE(channels(line(text, "on screen: "), shown)) << text;
            ASSERT_TRUE(channels(line(text, "sum: "), sum)) << text;
            const bool openGLsShown = std::string(shows) == "OpenGL's colour";
            const std::string ownLine = line(text, v.view == LightingView::difference ? "OpenGL's on screen: "
                                                                                       : "OpenGL's own pixel: ");
            EXPECT_EQ(ownLine.empty(), openGLsShown) << text;
            if (openGLsShown) std::copy(shown, shown + 3, own);
            else ASSERT_TRUE(channels(ownLine, own)) << text;
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(shown[i] * 255, at(v.picture, x, row)[i], 0.01) << "channel " << i;
                EXPECT_NEAR(own[i] * 255, at(openGL, x, row)[i], 0.01) << "channel " << i;
                if (own[i] < 1) {
                    EXPECT_NEAR(sum[i] * 255, own[i] * 255, 1) << "channel " << i;
                }
                differs += std::fabs(shown[i] - own[i]) * 255 > 1.5;
            }
        }
    }
    // The views do show other pixels than OpenGL's, which the lines tell apart.
    EXPECT_GT(differs, 10);
}

}  // namespace

namespace {

// A background no lit surface shows: pure green, where every material here has at
// least as much red as green or as much of each.
TEST_F(LightingViewsGlTest, TheBackgroundBesideEveryLitPixelIsOpenGLs)
{
    const float green[4] = {0, 1, 0, 1};
    std::copy(green, green + 4, viewer.backgroundColor);
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "under the narrow spot" : "at start-up");
        if (narrow) narrowSpotOnTheCube();
        const Frame openGL = drawView(LightingView::vertices);
        const Frame pixels = drawView(LightingView::pixels);
        ASSERT_EQ(openGL.rgb.size(), pixels.rgb.size());
        int background = 0;
        for (int row = 0; row < openGL.height; ++row)
            for (int column = 0; column < openGL.width; ++column) {
                const unsigned char* o = at(openGL, column, row);
                if (o[0] != 0 || o[1] != 255 || o[2] != 0) continue;
                ++background;
                const unsigned char* p = at(pixels, column, row);
                ASSERT_TRUE(std::equal(o, o + 3, p)) << "at " << column << ", " << row << ": " << int(p[0]) << ", "
                                                     << int(p[1]) << ", " << int(p[2]);
            }
        EXPECT_GT(background, openGL.width * openGL.height / 10);
    }
}

}  // namespace
