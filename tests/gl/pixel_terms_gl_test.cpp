// F3's passes in a real context: which surface lies under a pixel, terms that add up
// to the pixel on screen, and a back buffer and an OpenGL state left as they were.
#include "gl_window.h"
#include "support/view_math.h"

#include "gl/explain_pixel.h"
#include "core/text/readout.h"
#include "core/text/text_image.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"
#include "core/explain/term_bars.h"
#include "core/model/commands.h"
#include "core/model/state.h"
#include "core/numbers/number_text.h"
#include "core/setup/setup_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

using PixelTermsGlTest = GlTest;

struct Probe {
    const char* what;
    int x, y;  // window coordinates, from the top
    Surface surface;
};

// Where the default camera shows each surface, computed by hand.
std::vector<Probe> probes()
{
    const Vec3 eye = sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance);
    const auto rear = project({0, 0, -3}, eye, 500, 500);
    const auto torus = project({0.75, 0.5, -0.75}, eye, 500, 500);  // the top of its ring
    const auto light = project(sphere(viewer.lightTheta, viewer.lightPhi, viewer.lightDistance), eye, 500, 500);
    return {{"the front sphere's centre", 250, 250, Surface::frontSphere},
            {"the front torus", int(torus[0]), 500 - int(torus[1]), Surface::frontTorus},
            {"the brass sphere", int(rear[0]) - 20, 500 - int(rear[1]), Surface::brassSphere},
            {"the marker", int(light[0]), 500 - int(light[1]), Surface::lightMarker},
            {"the background", 10, 490, Surface::background}};
}

double channelSum(const PixelTerms& t, int i) { return t.emission[i] + t.ambient[i] + t.diffuse[i] + t.specular[i]; }

TEST_F(PixelTermsGlTest, EachSurfaceIsFoundAndItsTermsAddUpToThePixel)
{
    drawFrame();
    const Frame before = readBackBuffer();
    for (const Probe& p : probes()) {
        SCOPED_TRACE(p.what);
        PixelTerms t;
        ASSERT_TRUE(explainPixel(p.x, p.y, t));
        EXPECT_EQ(t.x, p.x);
        EXPECT_EQ(t.y, p.y);
        EXPECT_STREQ(surfaceName(t.surface), surfaceName(p.surface));
        for (const std::string& line : pixelTermsLines(t))
            EXPECT_FALSE(line.empty() || line.back() == ' ') << "\"" << line << "\"";
        const unsigned char* onScreen = &before.rgb[(std::size_t(499 - p.y) * 500 + p.x) * 3];
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t.screen[i], onScreen[i]) << "channel " << i;
            // OpenGL's own vertex colours, interpolated: the screen rounds their sum once.
            if (t.screen[i] < 255) {
                EXPECT_NEAR(channelSum(t, i) * 255, t.screen[i], 1) << "channel " << i;
            }
        }
    }
}

TEST_F(PixelTermsGlTest, TheBackBufferAndTheStateAreLeftAsTheyWere)
{
    drawFrame();
    const Frame before = readBackBuffer();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // as a BMP capture leaves it
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    PixelTerms t;
    ASSERT_TRUE(explainPixel(250, 250, t));
    const Frame after = readBackBuffer();  // (sets the pack alignment to 1 itself)
    EXPECT_TRUE(before.rgb == after.rgb);

    ASSERT_TRUE(explainPixel(100, 100, t));
    GLint value;
    glGetIntegerv(GL_PACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ASSERT_TRUE(explainPixel(100, 100, t));
    glGetIntegerv(GL_PACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 4);
    glGetIntegerv(GL_READ_BUFFER, &value);
    EXPECT_EQ(value, GL_BACK);
    GLfloat v[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, v);
    EXPECT_EQ(std::memcmp(v, clear, sizeof v), 0);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    // The front material is the frame's last but one; the marker's is current.
    glGetMaterialfv(GL_FRONT, GL_EMISSION, v);
    EXPECT_EQ(std::memcmp(v, markerMaterial.emission, sizeof v), 0);
}

TEST_F(PixelTermsGlTest, APixelOutsideTheWindowIsNotExplained)
{
    drawFrame();
    const Frame before = readBackBuffer();
    for (const auto& at : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{500, 10}, std::pair{10, 500}}) {
        PixelTerms t;
        EXPECT_FALSE(explainPixel(at.first, at.second, t)) << at.first << ", " << at.second;
    }
    EXPECT_TRUE(before.rgb == readBackBuffer().rgb);
}

// Over the readout F3 names it and gives its colour on screen.
TEST_F(PixelTermsGlTest, TheReadoutIsOnScreenButNotInThePasses)
{
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(10, 490, t));
    EXPECT_EQ(t.surface, Surface::readout);
    EXPECT_GT(t.screen[2], 0);  // the box is not black
    viewer.readout = ReadoutMode::hidden;
}

// The terms come from OpenGL's vertex colours, not from the screen: on a screen of 5
// or 6 bits a channel they are what the equation gives as on one of 8, and the screen
// keeps OpenGL's colour (their sum, where nothing is clamped) to within its own step.
TEST_F(PixelTermsGlTest, TheTermsDoNotDependOnTheScreensDepth)
{
    GLint bits[3];
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    for (const Probe& p : probes()) {
        if (p.surface == Surface::background || p.surface == Surface::lightMarker) continue;
        SCOPED_TRACE(p.what);
        PixelTerms t;
        ASSERT_TRUE(explainPixel(p.x, p.y, t));
        ASSERT_TRUE(t.onSurface);
        const float* terms[] = {t.emission, t.ambient, t.diffuse, t.specular};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t.screenBits[i], bits[i]);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(terms[k][i], component(t.equation.terms[k], i), 2.0 / 255) << "term " << k;
            const double step = 1.0 / ((1 << bits[i]) - 1);
            // OpenGL's colour, clamped at the vertices; a 16-bit screen may dither a step.
            EXPECT_NEAR(t.openGL[i], t.screen[i] * step, (bits[i] < 8 ? step : step / 2) + 1.0 / 255)
                << "channel " << i;
            bool clamped = false;
            for (const LitVertex& v : t.vertices)
                clamped = clamped || v.terms[0][i] + v.terms[1][i] + v.terms[2][i] + v.terms[3][i] >= 1;
            if (!clamped) {
                EXPECT_NEAR(channelSum(t, i), t.openGL[i], 1e-5) << "channel " << i;
            }
        }
    }
}

// F3 gives the colour on screen in the screen's own steps: each channel a whole number
// of 1/31, 1/63 or 1/255 (or 1/1023), the one that the back buffer's bytes round to.
TEST_F(PixelTermsGlTest, TheColourOnScreenIsInTheScreensOwnSteps)
{
    GLint bits[3];
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    drawFrame();
    const Frame frame = readBackBuffer();
    for (const Probe& p : probes()) {
        SCOPED_TRACE(p.what);
        PixelTerms t;
        ASSERT_TRUE(explainPixel(p.x, p.y, t));
        std::ostringstream out;
        writePixelTerms(out, t);
        const std::string text = out.str();
        const std::size_t at = text.find("on screen: ");
        ASSERT_NE(at, std::string::npos) << text;
        double value[3];
        ASSERT_EQ(std::sscanf(text.c_str() + at, "on screen: %lf, %lf, %lf", &value[0], &value[1], &value[2]), 3);
        const unsigned char* byte = &frame.rgb[(std::size_t(499 - p.y) * 500 + p.x) * 3];
        for (int i = 0; i < 3; ++i) {
            const double steps = (1 << bits[i]) - 1;
            // Six digits keep a step of 1/1023 to within 5e-7 of a whole one.
            EXPECT_NEAR(value[i] * steps, std::round(value[i] * steps), 1e-3) << "channel " << i << " in\n" << text;
            EXPECT_NEAR(value[i], byte[i] / 255.0, 0.5 / std::min(steps, 255.0) + 1e-6) << "channel " << i;
        }
    }
}

// A background of any surface's flat colour is still the background: the surfaces
// pass clears to its own black, not to the background colour.
TEST_F(PixelTermsGlTest, ABackgroundOfASurfacesFlatColourIsTheBackground)
{
    const Surface surfaces[] = {Surface::frontSphere, Surface::frontTorus, Surface::frontCube,
                                Surface::frontCone,   Surface::brassSphere, Surface::brassTorus,
                                Surface::brassCube,   Surface::brassCone,   Surface::lightMarker};
    for (Surface s : surfaces) {
        SCOPED_TRACE(surfaceName(s));
        const SurfaceColour c = surfaceColour(s);
        viewer.backgroundColor[0] = c.r / 255.0f;
        viewer.backgroundColor[1] = c.g / 255.0f;
        viewer.backgroundColor[2] = c.b / 255.0f;
        PixelTerms t;
        ASSERT_TRUE(explainPixel(10, 490, t));
        EXPECT_STREQ(surfaceName(t.surface), "background");
        EXPECT_EQ(t.screen[0], c.r);
        EXPECT_EQ(t.screen[1], c.g);
        EXPECT_EQ(t.screen[2], c.b);
    }
}

// At cutoff 90 with exponent 0, a spot aimed straight away from the scene: by the
// equation the front sphere's point behind the light is inside the cone and lit whole,
// and F3 says so and that this OpenGL gives it 0, which the pixel shows: the scene's
// ambient alone, 0.3 x 0.2 of red.
TEST_F(PixelTermsGlTest, AtCutoff90ThisOpenGLLightsNothingBehindTheLight)
{
    viewer.light0.spotCutoff = 90;
    viewer.spotTheta = viewer.lightTheta;
    viewer.spotPhi = viewer.lightPhi;
    drawFrame();
    const Frame frame = readBackBuffer();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(250, 250, t));
    ASSERT_TRUE(t.onSurface);
    std::ostringstream out;
    writePixelTerms(out, t);
    EXPECT_NE(out.str().find(", max(-L.D, 0) 0 >= cos(cutoff 90) 0, max(-L.D, 0)^(exponent 0) = 1; this OpenGL gives "
                             "0 where -L.D <= 0\n"),
              std::string::npos)
        << out.str();
    EXPECT_LT(t.equation.lights[0].spotDot, 0);
    EXPECT_GT(t.equation.terms[2].x, 0.1);
    EXPECT_EQ(t.diffuse[0], 0);
    EXPECT_EQ(t.specular[0], 0);
    EXPECT_TRUE(probe(frame, 250, 249, {0.06, 0, 0}, 1.5 / 255));

    // At cutoff 180 the same light lights the point.
    viewer.light0.spotCutoff = 180;
    drawFrame();
    EXPECT_GT(readBackBuffer().at(250, 249)[0], 0.3);
}

// F3's account over the front sphere's dark side, N.L worked out here for the start-up
// light (at distance 1, cutoff 180, no attenuation): the diffuse line lights with
// max(N.L, 0) = 0 and the specular line says the specular term is off. So there the
// material's specular and diffuse change no pixel, in OpenGL's picture (whose vertices
// are as dark) and in the equation's, while its ambient does.
TEST_F(PixelTermsGlTest, WhereTheLightIsBehindTheSurfaceTheSpecularTermIsOff)
{
    const int px = 240, py = 285;  // from the window's upper left corner
    Vec3 p;
    ASSERT_TRUE(sphereUnderPixel(sphere(30, 10, 4), 500, 500, px, py, 0.4, p));
    const double nl = dot(normalized(p), normalized(sphere(45, 45, 1) - p));
    ASSERT_LT(nl, -0.05);
    char value[16];
    std::snprintf(value, sizeof value, "%.4f", nl);
    drawFrame();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(px, py, t));
    const std::vector<std::string> lines = pixelTermsLines(t);
    const std::string expected[] = {
        "diffuse here: material diffuse 0.6, 0, 0 x light diffuse 1, 1, 1 x max(N.L " + std::string(value) +
            ", 0) 0 x spot 1 x attenuation 1 = 0, 0, 0",
        "specular here: 0, 0, 0: the specular term is off, as N.L " + std::string(value) +
            " <= 0: the light is behind the surface"};
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    const MaterialStruct start = viewer.currentMaterial;
    const struct {
        const char* what;
        float* colour;
        bool changes;
    } edits[] = {{"specular", viewer.currentMaterial.specular, false},
                 {"diffuse", viewer.currentMaterial.diffuse, false},
                 {"ambient", viewer.currentMaterial.ambient, true}};
    for (LightingView view : {LightingView::vertices, LightingView::pixels}) {
        viewer.lightingView = view;
        viewer.currentMaterial = start;
        drawFrame();
        const std::array<double, 3> before = readBackBuffer().at(px, 499 - py);
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(e.what) + (view == LightingView::pixels ? " in the equation's picture" : ""));
            viewer.currentMaterial = start;
            std::fill(e.colour, e.colour + 3, 1.0f);
            viewer.currentMaterial.shininess = 1;  // the widest highlight
            drawFrame();
            const std::array<double, 3> after = readBackBuffer().at(px, 499 - py);
            EXPECT_EQ(after != before, e.changes) << after[0] << ", " << after[1] << ", " << after[2];
        }
    }
    viewer.currentMaterial = start;
    viewer.lightingView = LightingView::vertices;
}

using PinnedPointTest = GlTest;

int differing(const Frame& a, const Frame& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) n += std::memcmp(&a.rgb[i], &b.rgb[i], 3) != 0;
    return n;
}

// F3 pins the point: with the readout off no pixel changes; with it on, the vectors
// show at the point and the bars above the readout; F3 over the background unpins,
// and the picture is the readout's alone again.
TEST_F(PinnedPointTest, TheVectorsAndBarsShowWithTheReadoutAndGoWhenUnpinned)
{
    drawFrame();
    const Frame plain = readBackBuffer();
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    const Frame readoutAlone = readBackBuffer();
    viewer.readout = ReadoutMode::hidden;

    PixelTerms t;
    ASSERT_TRUE(explainPixel(250, 250, t));
    pinExplained(t);
    ASSERT_EQ(viewer.pinned, 1);
    drawFrame();
    EXPECT_EQ(differing(readBackBuffer(), plain), 0);

    viewer.readout = ReadoutMode::shown;
    drawFrame();
    const Frame pinned = readBackBuffer();
    EXPECT_GT(differing(pinned, readoutAlone), 200);
    // The lines leave the point on screen, at the window's centre.
    int nearPoint = 0;
    for (int y = 230; y < 270; ++y)
        for (int x = 230; x < 270; ++x) {
            const std::size_t i = (std::size_t(y) * 500 + x) * 3;
            nearPoint += std::memcmp(&pinned.rgb[i], &readoutAlone.rgb[i], 3) != 0;
        }
    EXPECT_GT(nearPoint, 20);

    // The red bar's segments, above the readout's box, against the red terms worked
    // out here at the front sphere's point under the pixel: red plastic (ambient 0.3,
    // diffuse 0.6, specular 0.8, shininess 32) in a scene ambient of 0.2, under the
    // white light at its start (black ambient), seen by a local viewer.
    const Vec3 eye = sphere(30, 10, 4);
    Vec3 p;
    ASSERT_TRUE(sphereUnderPixel(eye, 500, 500, 250, 250, 0.4, p));
    const Vec3 n = normalized(p), l = normalized(sphere(45, 45, 1) - p), v = normalized(eye - p);
    const double nl = std::fmax(dot(n, l), 0);
    const double red[4] = {0, 0.3 * 0.2, 0.6 * nl, nl > 0 ? 0.8 * std::pow(dot(n, normalized(l + v)), 32) : 0};
    const PixelBox box = readoutLayout().box;
    const int bx = box.x, by = box.y, bh = box.height;
    const Vector terms[4] = {{red[0], 0, 0}, {red[1], 0, 0}, {red[2], 0, 0}, {red[3], 0, 0}};
    ReadoutImage bars;  // for the bars' place alone, at the top of their box over the legend
    setTermBars(terms, 1, bars);
    const PixelBox barsBox = readoutLayout().bars;
    EXPECT_EQ(barsBox.y, by + bh + 2);
    const int row = barsBox.y + barsBox.height - bars.height + barRow(0, bars.height);
    int counts[4] = {0, 0, 0, 0};
    for (int x = bx + barStart; x < bx + bars.width; ++x)
        for (int k = 0; k < 4; ++k)
            counts[k] += std::equal(&pinned.rgb[(std::size_t(row) * 500 + x) * 3],
                                    &pinned.rgb[(std::size_t(row) * 500 + x) * 3] + 3, barColours[k]);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(counts[k], red[k] * barsPerUnit, 1) << "term " << k;

    // F3 again at the pinned point, where the vectors start: the colour on screen is
    // the sphere's, as the picture without them has it, and the vector's is apart.
    PixelTerms again;
    ASSERT_TRUE(explainPixel(250, 250, again));
    const std::size_t centre = (std::size_t(500 - 1 - 250) * 500 + 250) * 3;
    ASSERT_NE(std::memcmp(&pinned.rgb[centre], &readoutAlone.rgb[centre], 3), 0) << "no vector at the point";
    EXPECT_EQ(again.surface, t.surface);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(again.screen[i], readoutAlone.rgb[centre + i]) << "channel " << i;
        EXPECT_EQ(again.screen[i], t.screen[i]) << "channel " << i;
    }
    EXPECT_TRUE(again.covered);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(again.covering[i], pinned.rgb[centre + i]) << "channel " << i;
    EXPECT_FALSE(t.covered);

    ASSERT_TRUE(explainPixel(10, 10, t));
    ASSERT_EQ(t.surface, Surface::background);
    pinExplained(t);
    EXPECT_EQ(viewer.pinned, 0);
    // The readout's headline names the unpinning; as it was, nothing else differs.
    EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::unpinned);
    viewerRun.lastChange = {ChangeKind::none, nullptr, 0};
    drawFrame();
    EXPECT_EQ(differing(readBackBuffer(), readoutAlone), 0);
    viewer.readout = ReadoutMode::hidden;
}

// The equation at each vertex of the triangle under the pointer, with the normal that
// F3 takes for the toolkit's there, gives the colour that OpenGL lit that vertex in:
// on the sphere, the torus, a face of the cube, the cone's side, at its apex (where
// the toolkit sends the apex once a slice) and on its base.
TEST_F(PixelTermsGlTest, TheEquationAtEachVertexIsOpenGLsColourThere)
{
    struct Place {
        const char* what;
        double cameraElevation;
        Vec3 at;  // a point of the surface, or just in front of it
        Surface surface;
    };
    const Place places[] = {
        {"the sphere", 10, {0.2, 0.1, 0.3}, Surface::frontSphere},
        {"the torus", 10, {0.75, 0.5, -0.75}, Surface::frontTorus},
        {"the cube", 10, {0.1, 0.1, 1.2}, Surface::frontCube},
        {"the cone's side", 10, {-1, 0, 0}, Surface::frontCone},
        {"the cone at its apex", 10, {-1, 0.49, 0.003}, Surface::frontCone},
        {"the cone's base, from below", -30, {-1, -0.25, 0.1}, Surface::frontCone},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        viewer.cameraPhi = p.cameraElevation;
        const Vec3 eye = sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance);
        const auto at = project(p.at, eye, 500, 500);
        drawFrame();
        PixelTerms t;
        ASSERT_TRUE(explainPixel(int(at[0]), 500 - int(at[1]), t));
        ASSERT_STREQ(surfaceName(t.surface), surfaceName(p.surface));
        ASSERT_TRUE(t.triangle);
        ASSERT_TRUE(t.onSurface);
        const Vector corners[3] = {t.vertices[0].world, t.vertices[1].world, t.vertices[2].world};
        const Shape shape = surfaceShape(t.surface);
        const Pose pose = surfacePose(t.surface, viewer);
        for (int v = 0; v < 3; ++v) {
            const LightingResult r =
                evaluateLighting(t.inputs, corners[v], vertexNormal(shape, pose, corners, v), t.equation.backFace);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(component(r.clamped, i), t.vertices[v].picture[i], 1e-3) << "vertex " << v + 1 << " channel " << i;
        }
    }
}

// A pin that moved on without F3 (undone, redone, read from a setup line) is found
// again as F3 found it: the same triangle under it, marked over the mesh, and nothing
// printed. A pin hidden behind its own surface keeps its place and marks nothing.
TEST_F(PinnedPointTest, APinThatMovedOnIsFoundAgainAsF3FoundIt)
{
    viewer.meshShown = 1;
    drawFrame();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(200, 260, t));
    ASSERT_EQ(t.surface, Surface::frontSphere);
    pinExplained(t);
    const PinnedTriangle found = viewerRun.pinnedTriangle;
    ASSERT_TRUE(found.found);
    drawFrame();
    const Frame marked = readBackBuffer();

    testing::internal::CaptureStdout();
    keyboardCommand(26, ctrlModifier);  // Ctrl+z
    ASSERT_EQ(viewer.pinned, 0);
    followPin();
    EXPECT_FALSE(viewerRun.pinnedTriangle.found);
    drawFrame();
    EXPECT_GT(differing(readBackBuffer(), marked), 0);
    keyboardCommand(26, shiftModifier | ctrlModifier);  // Ctrl+Shift+z
    followPin();
    EXPECT_TRUE(samePinnedTriangle(viewerRun.pinnedTriangle, found));
    drawFrame();
    EXPECT_EQ(differing(readBackBuffer(), marked), 0);

    // The point as a setup writes it, onto a state without it.
    viewer.pinned = 0;
    followPin();
    std::string reason;
    ASSERT_TRUE(readSetupLine("pinned point: front sphere, " + shortestText(t.point.x) + ", " +
                                  shortestText(t.point.y) + ", " + shortestText(t.point.z),
                              viewer, reason))
        << reason;
    followPin();
    EXPECT_TRUE(samePinnedTriangle(viewerRun.pinnedTriangle, found));
    drawFrame();
    EXPECT_EQ(differing(readBackBuffer(), marked), 0);

    // The sphere's far side, straight behind its centre from the eye.
    const Vec3 eye = sphere(30, 10, 4);
    const Vec3 far = -0.4 * normalized(eye);
    ASSERT_TRUE(readSetupLine("pinned point: front sphere, " + shortestText(far[0]) + ", " + shortestText(far[1]) +
                                  ", " + shortestText(far[2]),
                              viewer, reason))
        << reason;
    followPin();
    EXPECT_EQ(viewer.pinned, 1);
    EXPECT_FALSE(viewerRun.pinnedTriangle.found);
    EXPECT_TRUE(pinnedTriangleFollows(viewerRun.pinnedTriangle, viewer));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
