#include "core/explain/pixel_terms.h"
#include "core/explain/screen_triangles.h"

#include "support/cause_texts.h"
#include "unit/viewer_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

bool sameColour(const float* a, const float* b) { return std::memcmp(a, b, 4 * sizeof(float)) == 0; }

TEST(PixelTerms, EachTermAloneKeepsItsOwnColour)
{
    const MaterialStruct m = {{0.1f, 0.2f, 0.3f, 0.9f}, {0.4f, 0.5f, 0.6f, 0.8f}, {0.7f, 0.8f, 0.9f, 0.7f},
                              {0.25f, 0.5f, 0.75f, 0.6f}, 77};
    const float black[3][4] = {{0, 0, 0, 0.9f}, {0, 0, 0, 0.8f}, {0, 0, 0, 0.7f}};
    const float blackEmission[4] = {0, 0, 0, 0.6f};
    const struct {
        MaterialTerm term;
        const float* ambient;
        const float* diffuse;
        const float* specular;
        const float* emission;
    } cases[] = {
        {MaterialTerm::emission, black[0], black[1], black[2], m.emission},
        {MaterialTerm::ambient, m.ambient, black[1], black[2], blackEmission},
        {MaterialTerm::diffuse, black[0], m.diffuse, black[2], blackEmission},
        {MaterialTerm::specular, black[0], black[1], m.specular, blackEmission},
    };
    for (const auto& c : cases) {
        const MaterialStruct p = materialTermAlone(m, c.term);
        const int term = static_cast<int>(c.term);
        EXPECT_TRUE(sameColour(p.ambient, c.ambient)) << term;
        EXPECT_TRUE(sameColour(p.diffuse, c.diffuse)) << term;
        EXPECT_TRUE(sameColour(p.specular, c.specular)) << term;
        EXPECT_TRUE(sameColour(p.emission, c.emission)) << term;
        EXPECT_EQ(p.shininess, 77) << term;
    }
}

ScreenVertex at(double x, double y, double z) { return {x, y, z, {0, 0, 0, 1}}; }

// The weights of a triangle with corners (0, 0), (4, 0) and (0, 2): one at each
// corner, a half on each edge's middle, a third at the centroid, none outside.
TEST(ScreenTriangles, TheWeightsOfAPointInATriangle)
{
    const ScreenVertex a = at(0, 0, 0), b = at(4, 0, 0), c = at(0, 2, 0);
    const struct {
        double x, y;
        bool inside;
        double w[3];
    } points[] = {
        {0, 0, true, {1, 0, 0}},
        {4, 0, true, {0, 1, 0}},
        {0, 2, true, {0, 0, 1}},
        {2, 0, true, {0.5, 0.5, 0}},
        {2, 1, true, {0, 0.5, 0.5}},
        {4.0 / 3, 2.0 / 3, true, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {1, 0.5, true, {0.5, 0.25, 0.25}},
        {3, 1, false, {0, 0, 0}},
        {-0.01, 1, false, {0, 0, 0}},
        {1, -0.01, false, {0, 0, 0}},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        double w[3];
        EXPECT_EQ(screenWeights(a, b, c, p.x, p.y, w), p.inside);
        if (!p.inside) continue;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], p.w[i], 1e-12) << i;
    }
    // Either winding: OpenGL sends front and back faces alike.
    double w[3];
    EXPECT_TRUE(screenWeights(a, c, b, 1, 0.5, w));
    EXPECT_NEAR(w[1], 0.25, 1e-12);
    // A triangle seen edge on covers nothing.
    EXPECT_FALSE(screenWeights(a, b, at(2, 0, 0), 1, 0, w));
}

// Two squares over each other, each a fan of four vertices, and a triangle beside
// them: the nearer square's triangle of its fan that holds the point, whatever the
// order they were drawn in; nothing where none lies.
TEST(ScreenTriangles, TheFrontmostTriangleIsTheNearestOverThePoint)
{
    const ScreenPolygon far = {at(0, 0, 0.6), at(10, 0, 0.6), at(10, 10, 0.6), at(0, 10, 0.6)};
    const ScreenPolygon near = {at(0, 0, 0.2), at(10, 0, 0.4), at(10, 10, 0.4), at(0, 10, 0.2)};
    const ScreenPolygon beside = {at(20, 0, 0.1), at(30, 0, 0.1), at(20, 10, 0.1)};
    const struct {
        std::vector<ScreenPolygon> polygons;
        int near, beside;
    } orders[] = {{{far, near, beside}, 1, 2}, {{beside, near, far}, 1, 0}};
    for (const auto& o : orders) {
        // Below the diagonal from (0, 0) to (10, 10): the fan's first triangle.
        FrontTriangle f = frontmost(o.polygons, 7, 2);
        EXPECT_EQ(f.polygon, o.near);
        EXPECT_EQ(f.corner[0], 0);
        EXPECT_EQ(f.corner[1], 1);
        EXPECT_EQ(f.corner[2], 2);
        EXPECT_NEAR(f.weights[0], 0.3, 1e-12);
        EXPECT_NEAR(f.weights[1], 0.5, 1e-12);
        EXPECT_NEAR(f.weights[2], 0.2, 1e-12);
        // Above it: the second.
        f = frontmost(o.polygons, 2, 7);
        EXPECT_EQ(f.polygon, o.near);
        EXPECT_EQ(f.corner[1], 2);
        EXPECT_EQ(f.corner[2], 3);
        EXPECT_EQ(frontmost(o.polygons, 25, 2).polygon, o.beside);
        EXPECT_EQ(frontmost(o.polygons, 15, 5).polygon, -1);
    }
    EXPECT_EQ(frontmost({}, 0, 0).polygon, -1);
}

// A vertex twice as far from the eye weighs half as much as the screen gives it.
TEST(ScreenTriangles, PerspectiveCorrectWeights)
{
    const double screen[3] = {0.5, 0.25, 0.25}, w[3] = {2, 1, 1};
    double weights[3];
    perspectiveWeights(screen, w, weights);
    EXPECT_NEAR(weights[0], 1.0 / 3, 1e-12);
    EXPECT_NEAR(weights[1], 1.0 / 3, 1e-12);
    EXPECT_NEAR(weights[2], 1.0 / 3, 1e-12);
    const double same[3] = {3, 3, 3};
    perspectiveWeights(screen, same, weights);
    EXPECT_NEAR(weights[0], 0.5, 1e-12);
    EXPECT_NEAR(weights[2], 0.25, 1e-12);
}

const Surface solids[] = {Surface::frontSphere, Surface::frontTorus,  Surface::frontCube,  Surface::frontCone,
                          Surface::brassSphere, Surface::brassTorus,  Surface::brassCube,  Surface::brassCone,
                          Surface::lightMarker, Surface::frontFloor,  Surface::brassFloor};

// Also as a screen of 5 or 6 bits a channel gives them back, dithered a step either way.
TEST(PixelTerms, EverySurfaceIsKnownByItsFlatColourOnAnyScreen)
{
    for (Surface s : solids) {
        const SurfaceColour c = surfaceColour(s);
        for (int off : {-8, 0, 8}) {
            const auto shift = [&](unsigned char v) { return static_cast<unsigned char>(std::clamp(v + off, 0, 255)); };
            const unsigned char rgb[3] = {shift(c.r), shift(c.g), shift(c.b)};
            EXPECT_EQ(surfaceFromColour(rgb), s) << surfaceName(s) << " shifted by " << off;
        }
    }
    const unsigned char black[3] = {0, 0, 0}, other[3] = {255, 255, 0};
    EXPECT_EQ(surfaceFromColour(black), Surface::background);
    EXPECT_EQ(surfaceFromColour(other), Surface::background);
}

TEST(PixelTerms, EverySurfaceHasItsName)
{
    const char* const names[] = {"front sphere", "front torus", "front cube", "front cone", "brass sphere",
                                 "brass torus",  "brass cube",  "brass cone", "light marker", "front floor",
                                 "brass floor"};
    for (int i = 0; i < 11; ++i) EXPECT_STREQ(surfaceName(solids[i]), names[i]);
    EXPECT_STREQ(surfaceName(Surface::background), "background");
    EXPECT_STREQ(surfaceName(Surface::readout), "readout");
    EXPECT_EQ(solidSurface(Solid::cube, true), Surface::brassCube);
    ViewerState copyFloors = startupState;
    copyFloors.floorMaterial = FloorMaterial::copy;
    for (const ViewerState& state : {startupState, copyFloors}) {
        const bool grey = state.floorMaterial == FloorMaterial::grey;
        EXPECT_EQ(surfaceMaterial(Surface::brassCone, state), LitMaterial::brass);
        EXPECT_EQ(surfaceMaterial(Surface::frontTorus, state), LitMaterial::front);
        EXPECT_EQ(surfaceMaterial(Surface::lightMarker, state), LitMaterial::marker);
        EXPECT_EQ(surfaceMaterial(Surface::frontFloor, state), grey ? LitMaterial::floor : LitMaterial::front);
        EXPECT_EQ(surfaceMaterial(Surface::brassFloor, state), grey ? LitMaterial::floor : LitMaterial::brass);
    }
    EXPECT_EQ(partSurface(4, true), Surface::brassFloor);
    EXPECT_EQ(partSurface(1, false), Surface::frontTorus);
}

// The report as standard output gets it; the window's lines, checked against it for
// every report the tests make: the same lines, none ending in a space, and the empty
// line that closes the report left out.
std::string text(const PixelTerms& terms)
{
    std::ostringstream out;
    writePixelTerms(out, terms);
    std::string joined;
    for (const std::string& line : pixelTermsLines(terms)) {
        EXPECT_FALSE(line.empty()) << "an empty line inside the report";
        EXPECT_FALSE(!line.empty() && line.back() == ' ') << "\"" << line << "\" ends in a space";
        joined += line + "\n";
    }
    EXPECT_EQ(joined + "\n", out.str());
    return out.str();
}

using PixelTermsReport = ViewerTest;

// The front sphere's point nearest the eye, as F3 finds it: the lines that scripts read
// keep their names and order, and the rest follows them.
TEST_F(PixelTermsReport, TheReportGivesOpenGLsTermsThenTheVerticesThenTheEquation)
{
    PixelTerms t{};
    t.x = 250;
    t.y = 250;
    t.surface = Surface::frontSphere;
    const float emission[3] = {0, 0, 0}, ambient[3] = {0.06f, 0, 0}, diffuse[3] = {0.32f, 0, 0},
                specular[3] = {0.0125f, 0.01f, 0.01f};
    std::memcpy(t.emission, emission, sizeof emission);
    std::memcpy(t.ambient, ambient, sizeof ambient);
    std::memcpy(t.diffuse, diffuse, sizeof diffuse);
    std::memcpy(t.specular, specular, sizeof specular);
    // 12 / 31, 1 / 63, 1 / 31: what a screen of 5, 6 and 5 bits keeps.
    t.screenBits[0] = 5;
    t.screenBits[1] = 6;
    t.screenBits[2] = 5;
    t.screen[0] = 12;
    t.screen[1] = 1;
    t.screen[2] = 1;
    t.triangle = true;
    t.vertexCount = 3;
    for (int v = 0; v < 3; ++v) {
        t.vertices[v].world = {0.1 * v, 0.2, 0.3};
        for (int c = 0; c < 3; ++c) t.vertices[v].picture[c] = 0.25f * (v + 1);
        t.vertices[v].terms[2][0] = v == 1 ? 1.25f : 0.5f;  // the diffuse alone passes 1 at vertex 2
        t.weights[v] = 0.25 * (v + 1) - (v == 2 ? 0.5 : 0);
    }
    t.onSurface = true;
    t.point = {0, 0, 0.4};
    t.normal = {0, 0, 1};
    t.inputs = lightingInputs(viewer, LitMaterial::front, {true, true});
    t.inputs.lights[0].position[0] = 0;
    t.inputs.lights[0].position[1] = 0;
    t.inputs.lights[0].position[2] = 2.4f;  // straight above the point, 2 away
    t.inputs.eye = {0, 0, 4.4};
    t.equation = evaluateLighting(t.inputs, t.point, t.normal, false);
    // The point's highlight at every vertex too, its N.L at vertex 3, and vertex 2
    // clamped in red, as its terms say, where the point is clamped as well.
    for (int v = 0; v < 3; ++v)
        t.vertexFactors[v] = {v == 2 ? 1 : 0.25 * (v + 1), true, 1, 1, 0.5, 0.8, {v == 1, false, false}, 0.3, false};
    for (int c = 0; c < 3; ++c) t.openGL[c] = static_cast<float>(component(t.equation.clamped, c)) + (c == 0 ? 0.002f : 0);
    const std::string s = text(t);
    EXPECT_EQ(s.substr(0, s.find("screen keeps")), "Colour Under Pointer\n"
                                                   "pixel: 250, 250\n"
                                                   "surface: front sphere\n"
                                                   "emission: 0, 0, 0\n"
                                                   "ambient: 0.06, 0, 0\n"
                                                   "diffuse: 0.32, 0, 0\n"
                                                   "specular: 0.0125, 0.01, 0.01\n"
                                                   "sum: 0.3925, 0.01, 0.01\n"
                                                   "on screen: 0.387097, 0.015873, 0.0322581\n");
    const char* const lines[] = {
        "screen keeps: 5, 6, 5 bits a channel: on screen is OpenGL's colour in steps of 1/31, 1/63, 1/31\n",
        "vertex 1: 0.25, 0.25, 0.25 at 0, 0.2000, 0.3000\n",
        "vertex 3: 0.75, 0.75, 0.75 at 0.2000, 0.2000, 0.3000\n",
        "shading: smooth, the vertices weigh 0.2500, 0.5000, 0.2500 at the pixel\n",
        "clamped: OpenGL clamped red at 1 at a vertex\n",
        "point: 0, 0, 0.4000\n",
        "N: 0, 0, 1\n",
        "V: 0, 0, 1\n",
        "emission here: material emission 0, 0, 0\n",
        "L: 0, 0, 1\n",
        "H: 0, 0, 1\n",
        "D: -0.5000, -0.7071, -0.5000\n",
        "d: 2.0000\n",
        "attenuation: 1 / (constant 1 + linear 0 x d 2.0000 + quadratic 0 x d^2 4.0000) = 1\n",
        "spot: 1 at cutoff 180\n",
        "ambient here: material ambient 0.3, 0, 0 x scene ambient 0.2, 0.2, 0.2 + material ambient x light ambient "
        "0, 0, 0 x spot 1 x attenuation 1 = 0.0600, 0, 0\n",
        "diffuse here: material diffuse 0.6, 0, 0 x light diffuse 1, 1, 1 x N.L 1 x spot 1 x attenuation 1 = 0.6000, "
        "0, 0\n",
        "specular here: material specular 0.8, 0.6, 0.6 x light specular 1, 1, 1 x (N.H 1)^(shininess 32) 1 x spot 1 "
        "x attenuation 1 = 0.8000, 0.6000, 0.6000\n",
        // 0.3 x 0.2 + 0.6 + 0.8 in red, 0.6 in green and blue.
        "equation sum: emission 0, 0, 0 + ambient 0.0600, 0, 0 + diffuse 0.6000, 0, 0 + specular 0.8000, 0.6000, "
        "0.6000 = 1.4600, 0.6000, 0.6000, clamped to 1, 0.6000, 0.6000\n",
        "OpenGL's: 1.002, 0.6, 0.6\n"
        "vertex 1 factors: N.L 0.2500, specular on, (N.H)^(shininess 32) 1, spot 1, attenuation 0.5000\n"
        "vertex 2 factors: N.L 0.5000, specular on, (N.H)^(shininess 32) 1, spot 1, attenuation 0.5000\n"
        "vertex 3 factors: N.L 1, specular on, (N.H)^(shininess 32) 1, spot 1, attenuation 0.5000\n"
        "difference: 0.0020 (0.5100 / 255) at most: OpenGL lights the triangle's vertices and interpolates "
        "between them, the equation holds at the point itself\n",
    };
    for (const char* line : lines) EXPECT_NE(s.find(line), std::string::npos) << line << "in\n" << s;
    EXPECT_EQ(s.substr(s.size() - 2), "\n\n");

    t.flat = true;
    t.flatVertex = 2;
    EXPECT_NE(text(t).find("shading: flat, vertex 3's colour fills the triangle\n"), std::string::npos);
}

// The README's report over the front sphere, as F3 gives it at start-up: exactly three
// vertices, and no word of clamping where no vertex's terms pass 1.
TEST_F(PixelTermsReport, TheTriangleIsItsThreeVerticesAndNothingMore)
{
    PixelTerms t{};
    t.x = 250;
    t.y = 250;
    t.surface = Surface::frontSphere;
    t.screenBits[0] = t.screenBits[1] = t.screenBits[2] = 8;
    t.triangle = true;
    t.vertexCount = 3;
    const Vector world[3] = {{0.3443, 0.0657, 0.1927}, {0.3335, 0.0856, 0.2036}, {0.3382, 0.0645, 0.2036}};
    const float picture[3] = {0.389091f, 0.450581f, 0.39469f};
    for (int v = 0; v < 3; ++v) {
        t.vertices[v].world = world[v];
        t.vertices[v].picture[0] = picture[v];
        t.vertices[v].terms[1][0] = 0.06f;
        t.vertices[v].terms[2][0] = picture[v] - 0.06f;
    }
    t.weights[0] = 0.8526;
    t.weights[1] = 0.0299;
    t.weights[2] = 0.1175;
    t.onSurface = true;
    t.point = {0.3433, 0.0661, 0.1943};
    t.normal = {0.8583, 0.1654, 0.4858};
    t.inputs = lightingInputs(viewer, LitMaterial::front, currentLightModel(viewer));
    t.equation = evaluateLighting(t.inputs, t.point, t.normal, false);
    const std::string s = text(t);
    const std::size_t from = s.find("vertex 1: "), to = s.find("point: ");
    ASSERT_NE(from, std::string::npos) << s;
    ASSERT_NE(to, std::string::npos) << s;
    EXPECT_EQ(s.substr(from, to - from), "vertex 1: 0.389091, 0, 0 at 0.3443, 0.0657, 0.1927\n"
                                         "vertex 2: 0.450581, 0, 0 at 0.3335, 0.0856, 0.2036\n"
                                         "vertex 3: 0.39469, 0, 0 at 0.3382, 0.0645, 0.2036\n"
                                         "shading: smooth, the vertices weigh 0.8526, 0.0299, 0.1175 at the pixel\n");
}

// A spot that leaves the point outside its cone, a light behind the surface, a back face.
TEST_F(PixelTermsReport, TheReportSaysWhyATermIsZero)
{
    PixelTerms t{};
    t.surface = Surface::frontCube;
    t.onSurface = true;
    t.point = {0, 0, 0};
    t.normal = {0, 0, 1};
    t.inputs = lightingInputs(viewer, LitMaterial::front, {true, true});
    LightStruct& l = t.inputs.lights[0];
    l.position[0] = 0;
    l.position[1] = 0;
    l.position[2] = -1;
    l.spotCutoff = 30;
    t.inputs.eye = {0, 0, 2};
    t.equation = evaluateLighting(t.inputs, t.point, t.normal, false);
    const std::string s = text(t);
    EXPECT_NE(s.find("spot: -L.D -0.5000 < cos(cutoff 30) 0.8660, outside the cone = 0\n"), std::string::npos) << s;
    EXPECT_NE(s.find("specular here: 0, 0, 0: the specular term is off, as N.L -1 <= 0: the light is behind the "
                     "surface\n"),
              std::string::npos)
        << s;
    t.equation = evaluateLighting(t.inputs, t.point, {0, 0, -1}, true);
    EXPECT_NE(text(t).find("N: 0, 0, 1, turned round: the back face\n"), std::string::npos);
}

// The light straight above the point, 1 away, under the start-up colours: N.L as the
// normal turns away from it, the same on the diffuse line and the specular line, and
// where it is not above 0 the diffuse line's max(N.L, 0) and the specular term off.
// The marker's own light, directional from +y, grazes a face that looks along z.
TEST_F(PixelTermsReport, WhereNDotLIsNotAbove0TheSpecularTermIsOff)
{
    const char* const off = " <= 0: the light is behind the surface\n";
    const struct {
        Vector normal;
        LitMaterial material;
        std::vector<std::string> lines;
    } cases[] = {
        {{0, 0, 1},
         LitMaterial::front,
         {"diffuse here: material diffuse 0.6, 0, 0 x light diffuse 1, 1, 1 x N.L 1 x spot 1 x attenuation 1 = "
          "0.6000, 0, 0\n",
          // V and L are both +z: H is too.
          "specular here: material specular 0.8, 0.6, 0.6 x light specular 1, 1, 1 x (N.H 1)^(shininess 32) 1 x "
          "spot 1 x attenuation 1 = 0.8000, 0.6000, 0.6000\n"}},
        {{1, 0, 0},
         LitMaterial::front,
         {"diffuse here: material diffuse 0.6, 0, 0 x light diffuse 1, 1, 1 x max(N.L 0, 0) 0 x spot 1 x "
          "attenuation 1 = 0, 0, 0\n",
          std::string("specular here: 0, 0, 0: the specular term is off, as N.L 0") + off}},
        // (0, 3, -4) / 5 against +z.
        {{0, 3, -4},
         LitMaterial::front,
         {"diffuse here: material diffuse 0.6, 0, 0 x light diffuse 1, 1, 1 x max(N.L -0.8000, 0) 0 x spot 1 x "
          "attenuation 1 = 0, 0, 0\n",
          std::string("specular here: 0, 0, 0: the specular term is off, as N.L -0.8000") + off}},
        {{0, 0, 1},
         LitMaterial::marker,
         {"emission here: material emission 0.25, 0.25, 0\n",
          // 1 x 0.2 of the scene's ambient; the light itself has none.
          "ambient here: material ambient 1, 1, 0 x scene ambient 0.2, 0.2, 0.2 + material ambient x light ambient "
          "0, 0, 0 x spot 1 x attenuation 1 = 0.2000, 0.2000, 0\n",
          "marker light attenuation: 1, the light is directional\n",
          "marker light ambient here: material ambient 1, 1, 0 x light ambient 0, 0, 0 x spot 1 x attenuation 1 = "
          "0, 0, 0\n",
          "marker light diffuse here: material diffuse 0.75, 0.75, 0 x light diffuse 1, 1, 1 x max(N.L 0, 0) 0 x "
          "spot 1 x attenuation 1 = 0, 0, 0\n",
          std::string("marker light specular here: 0, 0, 0: the specular term is off, as N.L 0") + off}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.normal.y) + ", " + std::to_string(c.normal.z));
        PixelTerms t{};
        t.surface = c.material == LitMaterial::marker ? Surface::lightMarker : Surface::frontCube;
        t.onSurface = true;
        t.point = {0, 0, 0};
        t.normal = c.normal;
        t.inputs = lightingInputs(viewer, c.material, {true, true});
        LightStruct& l = t.inputs.lights[0];
        l.position[0] = 0;
        l.position[1] = 0;
        l.position[2] = 1;
        t.inputs.eye = {0, 0, 2};
        t.equation = evaluateLighting(t.inputs, t.point, t.normal, false);
        const std::string s = text(t);
        for (const std::string& line : c.lines)
            EXPECT_NE(s.find("\n" + line), std::string::npos) << line << "in\n" << s;
    }
}

// At cutoff 90 the equation compares max(-L.D, 0) with cos 90 = 0: a point behind the
// light is inside the cone, lit with 0^0 = 1 at exponent 0, which this OpenGL lights
// with 0; at a higher exponent both give 0; a point in front is lit as in any cone.
TEST_F(PixelTermsReport, AtCutoff90APointBehindTheLightIsInsideTheCone)
{
    PixelTerms t{};
    t.surface = Surface::frontCube;
    t.onSurface = true;
    t.point = {0, 0, 0};
    t.normal = {0, 0, -1};
    t.inputs = lightingInputs(viewer, LitMaterial::front, {true, true});
    LightStruct& l = t.inputs.lights[0];
    l.position[0] = 0;
    l.position[1] = 0;
    l.position[2] = -1;
    l.spotCutoff = 90;
    t.inputs.eye = {0, 0, -2};
    const struct {
        float exponent;
        float directionZ;  // of the spot, which is otherwise the start-up one
        const char* line;
    } cases[] = {
        {0, -0.5f,
         "spot: -L.D -0.5000, max(-L.D, 0) 0 >= cos(cutoff 90) 0, max(-L.D, 0)^(exponent 0) = 1; this OpenGL gives 0 "
         "where -L.D <= 0\n"},
        {2, -0.5f, "spot: -L.D -0.5000, max(-L.D, 0) 0 >= cos(cutoff 90) 0, max(-L.D, 0)^(exponent 2) = 0\n"},
        {0, 0.5f, "spot: -L.D 0.5000 >= cos(cutoff 90) 0, (-L.D)^(exponent 0) = 1\n"},
    };
    for (const auto& c : cases) {
        l.spotExponent = c.exponent;
        l.spotDirection[2] = c.directionZ;
        t.equation = evaluateLighting(t.inputs, t.point, t.normal, false);
        const std::string s = text(t);
        EXPECT_NE(s.find(c.line), std::string::npos) << s;
        // The light's diffuse, N.L 1 and attenuation 1, as the spot lets it through.
        EXPECT_NEAR(t.equation.terms[2].x, c.exponent == 0 ? 0.6 : 0, 1e-6);
    }
}

TEST(PixelTerms, OverTheBackgroundAndTheReadoutOnlyTheColourOnScreen)
{
    for (Surface s : {Surface::background, Surface::readout}) {
        PixelTerms t{};
        t.surface = s;
        const int screen[3] = {25, 51, 255};
        for (int i = 0; i < 3; ++i) {
            t.screenBits[i] = 8;
            t.screen[i] = screen[i];
        }
        EXPECT_EQ(text(t), std::string("Colour Under Pointer\npixel: 0, 0\nsurface: ") + surfaceName(s) +
                               "\non screen: 0.0980392, 0.2, 1\n\n");
    }
    // A pinned vector over the pixel: its colour there follows the surface's.
    PixelTerms t{};
    t.surface = Surface::background;
    const int yellow[3] = {255, 255, 0};
    for (int i = 0; i < 3; ++i) {
        t.screenBits[i] = 8;
        t.screen[i] = 0;
        t.covering[i] = yellow[i];
    }
    t.covered = true;
    EXPECT_EQ(text(t), "Colour Under Pointer\npixel: 0, 0\nsurface: background\non screen: 0, 0, 0\n"
                       "covered on screen by a pinned vector: 1, 1, 0\n\n");
}

}  // namespace

namespace {

using PanelTest = ViewerTest;

// The panel holds F3's account of the point it pinned, line for line as standard output
// has it, without the empty line that closes it; F3 over the readout keeps it, over the
// background empties it, and so does the run's reset.
TEST_F(PanelTest, ThePanelIsTheAccountOfThePinnedPoint)
{
    PixelTerms over{};
    over.surface = Surface::background;
    for (int i = 0; i < 3; ++i) over.screenBits[i] = 8;
    over.screen[2] = 255;
    setPanel(over);
    EXPECT_EQ(viewerRun.panelLines, (std::vector<std::string>{"Colour Under Pointer", "pixel: 0, 0",
                                                               "surface: background", "on screen: 0, 0, 1"}));

    PixelTerms pinned{};
    pinned.x = 250;
    pinned.y = 250;
    pinned.surface = Surface::frontSphere;
    pinned.onSurface = true;
    pinned.point = {0, 0, 1};
    pinned.normal = {0, 0, 1};
    pinned.inputs = lightingInputs(viewer, LitMaterial::front, {true, true});
    pinned.equation = evaluateLighting(pinned.inputs, pinned.point, pinned.normal, false);
    for (int i = 0; i < 3; ++i) pinned.screenBits[i] = 8;
    pinExplained(pinned);
    ASSERT_TRUE(viewer.pinned);
    std::istringstream printed(text(pinned));
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    ASSERT_GT(lines.size(), 10u);
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    EXPECT_EQ(viewerRun.panelLines, lines);

    PixelTerms readout{};
    readout.surface = Surface::readout;
    pinExplained(readout);
    EXPECT_TRUE(viewer.pinned);
    EXPECT_EQ(viewerRun.panelLines, lines);
    pinExplained(over);
    EXPECT_FALSE(viewer.pinned);
    EXPECT_TRUE(viewerRun.panelLines.empty());

    pinExplained(pinned);
    resetRun();
    EXPECT_TRUE(viewerRun.panelLines.empty());
}

// The card holds what the account says of the pinned point, from the same terms: the
// two colours and their values to four decimals, the largest difference in steps of
// 1/255 with the sentence that the account's `difference:` line ends with, and each
// vertex's factors as its `vertex N factors:` line gives them.
TEST_F(PanelTest, TheCardIsTheAccountsColoursDifferenceAndFactors)
{
    PixelTerms t{};
    t.surface = Surface::frontSphere;
    for (int i = 0; i < 3; ++i) t.screenBits[i] = 8;
    t.onSurface = true;
    const float openGL[3] = {0.5f, 0.25f, 0};
    std::copy(openGL, openGL + 3, t.openGL);
    t.inputs = lightingInputs(viewer, LitMaterial::front, {true, true});
    t.equation.lights.resize(1);
    LightFactors& f = t.equation.lights[0];
    f.nDotL = 0.5;
    f.spot = 1;
    f.attenuation = 1;
    t.equation.sum = t.equation.clamped = {0.52, 0.25, 0};
    t.triangle = true;
    t.vertexCount = 3;
    t.vertexFactors[0] = {0.6, true, 0.125, 1, 1, 0.3, {false, false, false}, 0, false};
    t.vertexFactors[1] = {-0.1, false, 0, 0, 0.5, 0, {false, false, false}, 0, false};
    t.vertexFactors[2] = {0.75, true, 0.0625, 1, 0.25, 0.1, {false, false, false}, 0, false};
    setPanel(t);
    const PixelCard& card = viewerRun.card;
    EXPECT_EQ(std::vector<float>(card.openGL, card.openGL + 3), (std::vector<float>{0.5f, 0.25f, 0}));
    EXPECT_EQ(std::vector<float>(card.equation, card.equation + 3), (std::vector<float>{0.52f, 0.25f, 0}));
    EXPECT_EQ(card.openGLText, "0.5000, 0.2500, 0");
    EXPECT_EQ(card.equationText, "0.5200, 0.2500, 0");
    // Vertex 2 lies outside the cone that holds the point.
    EXPECT_EQ(card.difference, std::string("difference 5.1000 / 255: ") + spotSome);
    ASSERT_EQ(card.vertexCount, 3);
    const std::vector<std::vector<std::string>> factors = {{"0.6000", "on", "0.1250", "1", "1"},
                                                           {"-0.1000", "off", "0", "0", "0.5000"},
                                                           {"0.7500", "on", "0.0625", "1", "0.2500"}};
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(std::vector<std::string>(card.factors[v], card.factors[v] + cardFactorCount), factors[v]) << v;
    // The account in the panel says the same.
    ASSERT_FALSE(viewerRun.panelLines.empty());
    EXPECT_EQ(viewerRun.panelLines.back(), std::string("difference: 0.0200 (5.1000 / 255) at most: ") + spotSome);
    EXPECT_EQ(viewerRun.panelLines[viewerRun.panelLines.size() - 3],
              "vertex 2 factors: N.L -0.1000, specular off, (N.H)^(shininess 32) 0, spot 0, attenuation 0.5000");
}

}  // namespace
