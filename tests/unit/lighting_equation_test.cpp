// The lighting equation by hand: one case a factor, each with the values that OpenGL's
// definition gives, and the shapes that F3 finds its point and normal on.
#include "core/explain/lighting_equation.h"
#include "core/numbers/number_text.h"
#include "core/text/text_image.h"
#include "core/explain/no_effect.h"
#include "core/explain/pixel_terms.h"
#include "core/explain/term_bars.h"

#include "unit/viewer_test.h"

#include <cmath>

namespace {

// A material and a light that make each factor easy to see: the point at the origin
// with normal +z, the light 2 above it, the eye 4 above.
LightingInputs simple()
{
    LightingInputs in;
    in.material = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.25f, 1, 1}, {1, 1, 1, 1}, {0.1f, 0, 0, 1}, 10};
    in.lights.push_back({{0, 0, 2, 1}, {0, 0, -1}, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, 180, 0, 1, 0, 0});
    in.sceneAmbient[0] = in.sceneAmbient[1] = in.sceneAmbient[2] = 0.4f;
    in.sceneAmbient[3] = 1;
    in.model = {true, true};
    in.eye = {0, 0, 4};
    in.towardsEye = {0, 0, 1};
    return in;
}

struct Case {
    const char* what;
    void (*change)(LightingInputs&, Vector& normal);
    double attenuation, spot, nDotL, specularPower;
    double red[4];  // emission, ambient, diffuse and specular of red
};

const double cos30 = std::cos(30 * degreesToRadians);

const Case cases[] = {
    {"as it is", [](LightingInputs&, Vector&) {}, 1, 1, 1, 1, {0.1, 0.2 + 0.1, 0.5, 1}},
    {"attenuation 1 + 0.5 d + 0.25 d^2 at d = 2",
     [](LightingInputs& in, Vector&) {
         in.lights[0].linearAttenuation = 0.5f;
         in.lights[0].quadraticAttenuation = 0.25f;
     },
     1.0 / 3, 1, 1, 1, {0.1, 0.2 + 0.1 / 3, 0.5 / 3, 1.0 / 3}},
    {"a spot of 45 with exponent 2 aimed 30 degrees off",
     [](LightingInputs& in, Vector&) {
         in.lights[0].spotCutoff = 45;
         in.lights[0].spotExponent = 2;
         in.lights[0].spotDirection[0] = static_cast<float>(std::tan(30 * degreesToRadians));
     },
     1, cos30 * cos30, 1, 1, {0.1, 0.2 + 0.1 * cos30 * cos30, 0.5 * cos30 * cos30, cos30 * cos30}},
    {"a spot of 20 aimed 30 degrees off",
     [](LightingInputs& in, Vector&) {
         in.lights[0].spotCutoff = 20;
         in.lights[0].spotDirection[0] = static_cast<float>(std::tan(30 * degreesToRadians));
     },
     1, 0, 1, 1, {0.1, 0.2, 0, 0}},
    {"a spot of 90 aimed away from the point: max(-L.D, 0) 0 is not below cos 90 0, and 0^0 = 1",
     [](LightingInputs& in, Vector&) {
         in.lights[0].spotCutoff = 90;
         in.lights[0].spotDirection[2] = 1;
     },
     1, 1, 1, 1, {0.1, 0.3, 0.5, 1}},
    {"a spot of 90 with exponent 2 aimed away from the point: 0^2 = 0",
     [](LightingInputs& in, Vector&) {
         in.lights[0].spotCutoff = 90;
         in.lights[0].spotExponent = 2;
         in.lights[0].spotDirection[2] = 1;
     },
     1, 0, 1, 1, {0.1, 0.2, 0, 0}},
    {"a spot of 90 aimed across the point: -L.D 0 is not below cos 90 0",
     [](LightingInputs& in, Vector&) {
         in.lights[0].spotCutoff = 90;
         in.lights[0].spotDirection[0] = 1;
         in.lights[0].spotDirection[2] = 0;
     },
     1, 1, 1, 1, {0.1, 0.3, 0.5, 1}},
    {"the normal turned 60 degrees",
     [](LightingInputs&, Vector& n) { n = {std::sin(60 * degreesToRadians), 0, std::cos(60 * degreesToRadians)}; },
     1, 1, 0.5, std::pow(0.5, 10), {0.1, 0.3, 0.25, std::pow(0.5, 10)}},
    {"a normal of length 3, normalised", [](LightingInputs&, Vector& n) { n = {0, 0, 3}; }, 1, 1, 1, 1,
     {0.1, 0.3, 0.5, 1}},
    {"the light below the surface: no diffuse, no specular",
     [](LightingInputs& in, Vector&) { in.lights[0].position[2] = -2; }, 1, 1, -1, 0, {0.1, 0.3, 0, 0}},
    {"a directional light along x + z: no attenuation",
     [](LightingInputs& in, Vector&) {
         LightStruct& l = in.lights[0];
         l.position[0] = 1;
         l.position[2] = 1;
         l.position[3] = 0;
         l.linearAttenuation = 5;
     },
     1, 1, std::sqrt(0.5), 0, {0.1, 0.3, 0.5 * std::sqrt(0.5), -1}},
};

TEST(LightingEquation, EachFactorAsOpenGLDefinesIt)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LightingInputs in = simple();
        Vector normal = {0, 0, 1};
        c.change(in, normal);
        const LightingResult r = evaluateLighting(in, {0, 0, 0}, normal, false);
        const LightFactors& f = r.lights[0];
        EXPECT_NEAR(f.attenuation, c.attenuation, 1e-6);
        EXPECT_NEAR(f.spot, c.spot, 1e-6);
        EXPECT_NEAR(f.nDotL, c.nDotL, 1e-6);
        if (c.red[3] >= 0) {
            EXPECT_NEAR(f.specularPower, c.specularPower, 1e-6);
        }
        for (int t = 0; t < 4; ++t) {
            if (c.red[t] >= 0) {
                EXPECT_NEAR(r.terms[t].x, c.red[t], 1e-6) << "term " << t;
            }
        }
        EXPECT_NEAR(r.clamped.x, std::fmin(r.sum.x, 1), 1e-12);
    }
}

// All three attenuation factors 0: OpenGL divides by 0 and lights at full strength.
// The attenuation is unbounded, a term whose colour is black there stays 0, every other
// is unbounded and the sum clamps at 1; F3 says "unbounded", never a number it is not.
TEST(LightingEquation, NoAttenuationFactorAtAllIsAnUnboundedLight)
{
    LightingInputs in = simple();
    in.lights[0].constantAttenuation = 0;
    in.lights[0].ambient[1] = 0;  // the light's ambient green black
    in.material.specular[2] = 0;  // and the material's specular blue
    in.material.diffuse[2] = 0;   // and its diffuse blue
    const LightingResult r = evaluateLighting(in, {0, 0, 0}, {0, 0, 1}, false);
    const LightFactors& f = r.lights[0];
    EXPECT_TRUE(std::isinf(f.attenuation) && f.attenuation > 0);
    EXPECT_TRUE(std::isinf(f.ambient.x));
    EXPECT_EQ(f.ambient.y, 0);
    EXPECT_TRUE(std::isinf(f.diffuse.x));
    EXPECT_EQ(f.diffuse.z, 0);
    EXPECT_EQ(f.specular.z, 0);
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(std::isnan(component(r.sum, c))) << c;
    EXPECT_EQ(r.clamped.x, 1);
    EXPECT_EQ(r.clamped.y, 1);  // the diffuse and the specular green
    // Blue: the light's ambient blue (the material's 0.5 times its 0.2) is unbounded.
    EXPECT_TRUE(std::isinf(f.ambient.z));
    EXPECT_EQ(r.clamped.z, 1);
    EXPECT_EQ(decimalText(f.attenuation, 4), "unbounded");
}

// The specular half vector: with a local viewer it bisects L and the way to the eye,
// with an infinite viewer L and the view axis.
TEST(LightingEquation, TheViewerAndTheSideSeen)
{
    LightingInputs in = simple();
    in.eye = {4, 0, 0};
    in.towardsEye = {0, 0, 1};
    const LightingResult local = evaluateLighting(in, {0, 0, 0}, {0, 0, 1}, false);
    EXPECT_NEAR(local.V.x, 1, 1e-12);
    EXPECT_NEAR(local.lights[0].H.x, std::sqrt(0.5), 1e-12);
    in.model.localViewer = false;
    const LightingResult infinite = evaluateLighting(in, {0, 0, 0}, {0, 0, 1}, false);
    EXPECT_NEAR(infinite.V.z, 1, 1e-12);
    EXPECT_NEAR(infinite.lights[0].H.z, 1, 1e-12);

    // A back face is lit with its normal turned round when lighting is two-sided.
    in = simple();
    const LightingResult twoSided = evaluateLighting(in, {0, 0, 0}, {0, 0, -1}, true);
    EXPECT_NEAR(twoSided.N.z, 1, 1e-12);
    EXPECT_NEAR(twoSided.terms[2].x, 0.5, 1e-6);
    in.model.twoSided = false;
    const LightingResult oneSided = evaluateLighting(in, {0, 0, 0}, {0, 0, -1}, true);
    EXPECT_NEAR(oneSided.terms[2].x, 0, 1e-12);
    EXPECT_TRUE(facesAwayFromEye({0, 0, 0}, {0, 0, -1}, {0, 0, 4}));
    EXPECT_FALSE(facesAwayFromEye({0, 0, 0}, {0, 0, 1}, {0, 0, 4}));
}

using LightingInputsTest = ViewerTest;

// What the frame sends: the shininess and cutoff as drawn, the light from its angles,
// and the marker's own light besides.
TEST_F(LightingInputsTest, TheInputsAreWhatTheFrameSends)
{
    viewer.currentMaterial.shininess = 300;
    viewer.light0.spotCutoff = 120;
    const LightingInputs front = lightingInputs(viewer, LitMaterial::front, currentLightModel(viewer));
    EXPECT_EQ(front.material.shininess, 128);
    ASSERT_EQ(front.lights.size(), 1u);
    EXPECT_EQ(front.lights[0].spotCutoff, 180);
    EXPECT_NEAR(front.lights[0].position[1], std::sqrt(0.5), 1e-6);
    EXPECT_EQ(front.lights[0].position[3], 1);
    EXPECT_TRUE(front.model.localViewer);
    EXPECT_TRUE(front.model.twoSided);
    EXPECT_EQ(lightingInputs(viewer, LitMaterial::brass, front.model).material.diffuse[0], brass.diffuse[0]);
    EXPECT_EQ(lightingInputs(viewer, LitMaterial::marker, front.model).lights.size(), 2u);
    // The grey floors' matte grey, as the README gives it.
    const MaterialStruct floor = lightingInputs(viewer, LitMaterial::floor, front.model).material;
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(floor.ambient[c], 0.2f);
        EXPECT_EQ(floor.diffuse[c], 0.6f);
        EXPECT_EQ(floor.specular[c], 0);
        EXPECT_EQ(floor.emission[c], 0);
    }
    EXPECT_EQ(floor.shininess, 1);
}

// Rays at each shape from outside, the hit point and the true normal there.
TEST(Solids, RaysMeetTheTrueSurfaces)
{
    const Pose at = identityPose();
    const struct {
        const char* what;
        Shape shape;
        Vector origin, direction, point, normal;
    } rays[] = {
        {"sphere", {ShapeKind::sphere, 0.4, 0, 0, 0}, {0, 0, 3}, {0, 0, -1}, {0, 0, 0.4}, {0, 0, 1}},
        {"sphere off centre", {ShapeKind::sphere, 0.5, 0, 0, 0}, {0.3, 0, 3}, {0, 0, -1}, {0.3, 0, 0.4}, {0.6, 0, 0.8}},
        {"torus from above", {ShapeKind::torus, 0.1, 0.5, 0, 0}, {0.5, 0, 3}, {0, 0, -1}, {0.5, 0, 0.1}, {0, 0, 1}},
        {"torus from the side", {ShapeKind::torus, 0.1, 0.5, 0, 0}, {3, 0, 0}, {-1, 0, 0}, {0.6, 0, 0}, {1, 0, 0}},
        {"torus through its hole", {ShapeKind::torus, 0.1, 0.5, 0, 0}, {0, 0, 3}, {0, 0, -1}, {0, 0, 0}, {0, 0, 0}},
        {"cube face", {ShapeKind::cube, 0.5, 0, 0, 0}, {0.1, 0.2, 3}, {0, 0, -1}, {0.1, 0.2, 0.25}, {0, 0, 1}},
        {"cube side", {ShapeKind::cube, 0.5, 0, 0, 0}, {-3, 0.1, 0}, {1, 0, 0}, {-0.25, 0.1, 0}, {-1, 0, 0}},
        {"cone base", {ShapeKind::cone, 0.25, 0.75, 0, 0}, {0.1, 0, -3}, {0, 0, 1}, {0.1, 0, 0}, {0, 0, -1}},
        {"cone side", {ShapeKind::cone, 0.25, 0.75, 0, 0}, {3, 0, 0.375}, {-1, 0, 0}, {0.125, 0, 0.375},
         {0.75 / std::hypot(0.75, 0.25), 0, 0.25 / std::hypot(0.75, 0.25)}},
    };
    for (const auto& r : rays) {
        SCOPED_TRACE(r.what);
        const SurfaceHit hit = intersectShape(r.shape, at, r.origin, r.direction);
        if (r.normal.x == 0 && r.normal.y == 0 && r.normal.z == 0) {
            EXPECT_FALSE(hit.hit);
            continue;
        }
        ASSERT_TRUE(hit.hit);
        EXPECT_NEAR(length(hit.point - r.point), 0, 1e-9);
        EXPECT_NEAR(length(hit.normal - r.normal), 0, 1e-9);
        EXPECT_NEAR(shapeDistance(r.shape, at, hit.point), 0, 1e-9);
        EXPECT_NEAR(length(shapeNormal(r.shape, at, hit.point) - r.normal), 0, 1e-9);
    }
}

// Rays in the plane of the torus's axis, which cuts it in two circles of the tube's
// radius about (0.5, 0, 0) and (-0.5, 0, 0): the first meeting is the first of the
// circles' along the line. Started from places all along the ray (at each of its
// meetings with the torus, between them, beyond them), the steps from there find that
// one or none, as the march from the eye does: through both parts of the tube, over
// the nearer part by a hair and into the farther, through the nearer by a hair, along
// the tube's top.
TEST(Solids, TheTorusFoundFromAnyPlaceOnTheRayIsTheFirstMeeting)
{
    const Shape torus = {ShapeKind::torus, 0.1, 0.5, 100, 100};
    const Pose at = identityPose();
    const struct {
        const char* what;
        double slope;   // the fall in z per unit of x
        double clears;  // how far the line passes from the nearer circle's centre
    } lines[] = {
        {"level through the middle of the tube", 0, 0},
        {"level through both parts", 0, 0.05},
        {"falling through the nearer part", 0.1, 0.03},
        {"over the nearer part by 1e-6 and into the farther", 0.1, 0.100001},
        {"over the nearer part by 1e-7 and into the farther", 0.1, 0.1000001},
        {"over the nearer part by 1e-3 and into the farther", 0.1, 0.101},
        {"through the nearer part by 1e-6", 0.1, 0.099999},
        {"along the top by 1e-5 within", 0, 0.09999},
        {"steeply through both", 0.12, 0.08},
        {"over both", 0, 0.1001},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.what);
        // The line z = h + slope (x - 0.5) at distance `clears` from (0.5, 0), coming from x = 3.
        const double norm = std::sqrt(1 + l.slope * l.slope);
        const double h = l.clears * norm;
        const Vector origin = {3, 0, h + l.slope * 2.5};
        const Vector direction = {-1 / norm, 0, -l.slope / norm};
        double first = -1;
        for (const double centre : {0.5, -0.5}) {
            // |origin + t direction - (centre, 0, 0)|^2 = 0.01
            const Vector o = {origin.x - centre, 0, origin.z};
            const double b = dot(o, direction), c = dot(o, o) - 0.01, disc = b * b - c;
            if (disc < 0) continue;
            const double t = -b - std::sqrt(disc);
            if (t > 0 && (first < 0 || t < first)) first = t;
        }
        const SurfaceHit march = intersectShape(torus, at, origin, direction);
        ASSERT_EQ(march.hit, first > 0);
        if (march.hit) {
            EXPECT_NEAR(march.t, first, 1e-8);
        }
        for (double near = 1.5; near < 4.5; near += 0.005) {
            const SurfaceHit hit = intersectShapeNear(torus, at, origin, direction, near);
            ASSERT_EQ(hit.hit, march.hit) << "from " << near;
            if (!hit.hit) continue;
            ASSERT_NEAR(hit.t, first, 1e-8) << "from " << near;
            ASSERT_NEAR(length(hit.normal - march.normal), 0, 1e-6) << "from " << near;
        }
    }
}

// Points on or a little inside a face, near an edge of the cube or the cone's rim: the
// normal is the nearest face's. On the cube's top face the other two coordinates
// compare either way; inside the cone's rim the side is nearer than the base, and
// a point on the base near its middle takes the base's.
TEST(Solids, TheNormalNearAnEdgeIsTheNearestFaces)
{
    const Shape cube = {ShapeKind::cube, 0.5, 0, 0, 0}, cone = {ShapeKind::cone, 0.25, 0.75, 30, 30};
    const double side = std::sqrt(10.0);  // the cone's side normal is (3, 0, 1) / sqrt 10 at angle 0
    const struct {
        const char* what;
        Shape shape;
        Vector point, normal;
    } points[] = {
        {"cube top, x beyond z", cube, {0.2, 0.25, 0.1}, {0, 1, 0}},
        {"cube top, z beyond x", cube, {0.1, 0.25, -0.2}, {0, 1, 0}},
        {"cube bottom, x beyond z", cube, {-0.2, -0.25, 0.1}, {0, -1, 0}},
        {"cube front, x beyond y", cube, {0.2, 0.1, 0.25}, {0, 0, 1}},
        {"cube back, y beyond x", cube, {0.1, -0.2, -0.25}, {0, 0, -1}},
        {"cube right, y beyond z", cube, {0.25, 0.2, 0.1}, {1, 0, 0}},
        {"cube just inside its top", cube, {0.2, 0.24, 0.1}, {0, 1, 0}},
        {"cone side just above the rim", cone, {0.245, 0, 0.01}, {3 / side, 0, 1 / side}},
        {"cone just inside its side near the rim", cone, {0.24, 0, 0.01}, {3 / side, 0, 1 / side}},
        {"cone side halfway up", cone, {0, 0.125, 0.375}, {0, 3 / side, 1 / side}},
        {"cone base near its middle", cone, {0.05, 0, 0}, {0, 0, -1}},
        {"cone just inside its base", cone, {0.1, 0, 0.01}, {0, 0, -1}},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.what);
        EXPECT_NEAR(length(shapeNormal(p.shape, identityPose(), p.point) - p.normal), 0, 1e-12);
    }
}

// The vertices as the toolkit places them: how many (the cube's corners once a face,
// the cone's rim once for its base and once for its side), each on the true surface
// with the true normal, and the first two of each shape. The toolkit goes round its
// circles clockwise about the axis.
TEST(Solids, TheVerticesAreTheToolkits)
{
    const double step = 3.14159265358979323846 / 100;  // the sphere's stacks
    const struct {
        const char* what;
        Shape shape;
        std::size_t count;
        Vector first, second;
    } shapes[] = {
        {"sphere", {ShapeKind::sphere, 0.4, 0, 100, 100}, 100 * 99 + 2, {0, 0, 0.4},
         {0.4 * std::sin(step), 0, 0.4 * std::cos(step)}},
        {"torus", {ShapeKind::torus, 0.1, 0.5, 100, 100}, 100 * 100, {0.6, 0, 0},
         {0.5 + 0.1 * std::cos(2 * step), 0, -0.1 * std::sin(2 * step)}},
        {"cube", {ShapeKind::cube, 0.5, 0, 1, 1}, 24, {0.25, 0.25, 0.25}, {-0.25, 0.25, 0.25}},
        {"cube in 3 by 3", {ShapeKind::cube, 0.5, 0, 3, 3}, 6 * 16, {0.25, 0.25, 0.25}, {0.25 - 0.5 / 3, 0.25, 0.25}},
        {"cone", {ShapeKind::cone, 0.25, 0.75, 30, 30}, 1 + 32 * 30, {0, 0, 0}, {0.25, 0, 0}},
        {"marker", markerShape, 1 + 3 * 20, {0, 0, 0}, {0.05, 0, 0}},
        {"floor", {ShapeKind::square, 3, 0, 2, 2}, 9, {-1.5, 0, 1.5}, {0, 0, 1.5}},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.what);
        const std::vector<ShapeVertex> v = shapeVertices(s.shape);
        ASSERT_EQ(v.size(), s.count);
        // Single precision, as OpenGL is sent them.
        EXPECT_NEAR(length(v[0].point - s.first), 0, 1e-7);
        EXPECT_NEAR(length(v[1].point - s.second), 0, 1e-7);
        double worst = 0, worstNormal = 0;
        for (const ShapeVertex& p : v) {
            worst = std::max(worst, shapeDistance(s.shape, identityPose(), p.point));
            EXPECT_NEAR(length(p.normal), 1, 1e-6);
            // The cone's apex, its rim and the cube's edges have more than one normal.
            const Vector local = p.point;
            const bool edge = s.shape.kind == ShapeKind::cube || (s.shape.kind == ShapeKind::cone &&
                                                                  (std::fabs(local.z) < 1e-6 || std::hypot(local.x, local.y) < 1e-6));
            if (!edge) worstNormal = std::max(worstNormal, length(p.normal - shapeNormal(s.shape, identityPose(), p.point)));
        }
        EXPECT_LT(worst, 2e-7);
        EXPECT_LT(worstNormal, 1e-6);
    }
    // The cone's last ring is its apex.
    EXPECT_NEAR(length(shapeVertices(markerShape).back().point - Vector{0, 0, 0.2}), 0, 1e-7);
}

// The subdivisions at each mesh factor: the sphere and the torus 100 f, the cone 30 f
// (at least 3 slices and 1 stack), the cube f quads a side from f = 2, the floor 12 f
// (at least 1), all rounded down.
TEST(Solids, TheSubdivisionsFollowTheMeshFactor)
{
    const struct {
        int detail;
        int sphere, torus, cone, cube, floor;
    } rows[] = {
        {-3, 12, 12, 3, 1, 1},      {-2, 25, 25, 7, 1, 3},      {-1, 50, 50, 15, 1, 6},
        {0, 100, 100, 30, 1, 12},   {1, 200, 200, 60, 2, 24},   {2, 400, 400, 120, 4, 48},
        {3, 800, 800, 240, 8, 96},
    };
    ViewerState state = startupState;
    for (const auto& r : rows) {
        SCOPED_TRACE("detail " + std::to_string(r.detail));
        state.meshDetail = r.detail;
        const struct {
            Shape shape;
            int expected;
        } shapes[] = {{solidShape(Solid::sphere, state), r.sphere}, {solidShape(Solid::torus, state), r.torus},
                      {solidShape(Solid::cone, state), r.cone},     {solidShape(Solid::cube, state), r.cube},
                      {floorShape(state), r.floor}};
        for (const auto& s : shapes) {
            EXPECT_EQ(s.shape.slices, s.expected);
            EXPECT_EQ(s.shape.stacks, s.expected);
        }
    }
    // The minimum: a cone never has fewer than 3 slices, 1 stack.
    const Shape thin = meshShape({ShapeKind::cone, 1, 1, 4, 2}, 0.125);
    EXPECT_EQ(thin.slices, 3);
    EXPECT_EQ(thin.stacks, 1);
}

// The triangles each mesh draws: the strips' seams count, as OpenGL draws them.
TEST(Solids, TheTriangleCountsAreTheMeshes)
{
    const struct {
        Shape shape;
        std::size_t triangles;
    } rows[] = {
        {{ShapeKind::sphere, 0.4, 0, 12, 12}, 288},
        {{ShapeKind::torus, 0.1, 0.5, 12, 12}, 288},
        {{ShapeKind::cone, 0.25, 0.75, 3, 3}, 24},
        {{ShapeKind::cube, 0.5, 0, 4, 4}, 6 * 16 * 2},
        {{ShapeKind::square, 3, 0, 5, 5}, 50},
    };
    for (const auto& r : rows) EXPECT_EQ(triangleCount(shapeMesh(r.shape)), r.triangles) << int(r.shape.kind);
}

// The placements as the scene list turns and moves the solids: the torus stands in the
// plane x = 0.75 after its turn about y, the cone's apex points up.
TEST(Solids, ThePlacementsTurnAndMoveAsTheSceneDoes)
{
    const Pose torus = solidPose(Solid::torus, false);
    const Vector axis = directionToWorld(torus, {0, 0, 1});
    EXPECT_NEAR(axis.x, 1, 1e-7);
    EXPECT_NEAR(length(toWorld(torus, {0, 0, 0}) - Vector{0.75, 0, -0.75}), 0, 1e-7);
    const Pose cone = solidPose(Solid::cone, true);
    EXPECT_NEAR(length(toWorld(cone, {0, 0, 0.75}) - Vector{-1, 0.5, -3}), 0, 1e-6);
    const Pose cube = solidPose(Solid::cube, false);
    EXPECT_NEAR(length(toWorld(cube, {0.25, 0, 0}) - Vector{0.25 * std::sqrt(0.5), 0, 1 - 0.25 * std::sqrt(0.5)}), 0,
                1e-6);
}

TEST_F(LightingInputsTest, TheRayThroughThePixelCentreLeavesTheEye)
{
    Vector origin, direction;
    pixelRay(viewer, 249, 249, 500, 500, origin, direction);
    // The pixel next to the centre: a hair off the line to the origin.
    EXPECT_NEAR(length(origin - Vector{3.41, 0.69, 1.97}), 0, 0.01);
    EXPECT_GT(dot(direction, normalized(-origin)), 0.99999);
    EXPECT_LT(dot(direction, normalized(-origin)), 1);
    pixelRay(viewer, 0, 250, 500, 500, origin, direction);
    EXPECT_NEAR(std::acos(dot(direction, normalized(-origin))), 25 * degreesToRadians, 1e-2);
}

// A point on a pixel's ray, anywhere along it, lies in that pixel, at every corner and
// middle of a window; the origin is the middle of the window; what the window or the
// projection's planes leave out lies in no pixel.
TEST_F(LightingInputsTest, APointOnAPixelsRayLiesInThatPixel)
{
    const PixelCamera camera = pixelCamera(viewer, 640, 480);
    const int pixels[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}, {17, 301}};
    for (const auto& p : pixels)
        for (double along : {0.2, 4.0, 90.0}) {
            Vector origin, direction;
            cameraRay(camera, p[0], p[1], origin, direction);
            int x = -1, y = -1;
            ASSERT_TRUE(cameraPixel(camera, origin + along * direction, x, y)) << p[0] << ", " << p[1];
            EXPECT_EQ(x, p[0]);
            EXPECT_EQ(y, p[1]);
        }
    int x = -1, y = -1;
    ASSERT_TRUE(cameraPixel(camera, {0, 0, 0}, x, y));
    EXPECT_TRUE((x == 319 || x == 320) && (y == 239 || y == 240)) << x << ", " << y;
    const Vector eye = camera.eye;
    const Vector outside[] = {
        eye - camera.forward,              // behind the eye
        eye + 0.05 * camera.forward,       // before the near plane
        eye + 101.0 * camera.forward,      // past the far plane
        eye + camera.forward + camera.up,  // above the window: 45 degrees up, the view 25
        eye + camera.forward - 2.0 * camera.side,
    };
    for (const Vector& p : outside) EXPECT_FALSE(cameraPixel(camera, p, x, y)) << p.x << ", " << p.y << ", " << p.z;
}

using NoEffectTest = ViewerTest;

// A cone of 30 degrees from the light at its start-up place, aimed straight up, away
// from everything; and aimed at the scene's middle, as at start-up.
void aimedUp(ViewerState& s)
{
    s.light0.spotCutoff = 30;
    s.spotPhi = 90;
}
void aimedAtTheScene(ViewerState& s) { s.light0.spotCutoff = 30; }

// Each rule of the table, with a state where it holds and one where it does not: what
// a key changes in each.
TEST_F(NoEffectTest, EveryRuleHoldsJustWhenItsSettingCannotChangeThePicture)
{
    const struct {
        const char* note;
        void (*holds)(ViewerState&);
        void (*fails)(ViewerState&);
    } rows[] = {
        {"spot exponent does nothing at cutoff 180; the aim turns only the marker",
         [](ViewerState& s) { s.light0.spotCutoff = 120; }, [](ViewerState& s) { s.light0.spotCutoff = 90; }},
        {"light colours and spot exponent do nothing: the spot cone holds no vertex", aimedUp, aimedAtTheScene},
        {"material diffuse, specular, shininess do nothing: the cone holds no vertex", aimedUp, aimedAtTheScene},
        {"material specular and shininess do nothing: light specular is black",
         [](ViewerState& s) { s.light0.specular[0] = s.light0.specular[1] = s.light0.specular[2] = 0; },
         [](ViewerState& s) { s.light0.specular[0] = s.light0.specular[1] = 0; }},
        {"the local viewer does nothing on both copies: light specular is black",
         [](ViewerState& s) { s.light0.specular[0] = s.light0.specular[1] = s.light0.specular[2] = 0; },
         [](ViewerState& s) { s.light0.specular[1] = s.light0.specular[2] = 0; }},
        // With the brass copy hidden, the front copy is the only one.
        {"the local viewer does nothing on the front copy: light specular is black",
         [](ViewerState& s) {
             s.light0.specular[0] = s.light0.specular[1] = s.light0.specular[2] = 0;
             s.brassCopyShown = 0;
         },
         [](ViewerState& s) { s.light0.specular[0] = s.light0.specular[1] = s.light0.specular[2] = 0; }},
        {"shininess does nothing: material specular is black",
         [](ViewerState& s) { s.currentMaterial.specular[0] = s.currentMaterial.specular[1] = s.currentMaterial.specular[2] = 0; },
         [](ViewerState& s) { s.currentMaterial.specular[2] = 0; }},
        {"light specular does nothing on the front copy: its specular is black",
         [](ViewerState& s) { s.currentMaterial.specular[0] = s.currentMaterial.specular[1] = s.currentMaterial.specular[2] = 0; },
         [](ViewerState& s) { s.currentMaterial.specular[0] = 0; }},
        {"light and scene ambient do nothing on the front copy: its ambient is black",
         [](ViewerState& s) { s.currentMaterial.ambient[0] = 0; }, [](ViewerState&) {}},
        // The grey floor has an ambient of its own.
        {"light and scene ambient do nothing on the front solids: their ambient is black",
         [](ViewerState& s) {
             s.currentMaterial.ambient[0] = 0;
             s.floorShown = 1;
         },
         [](ViewerState& s) { s.currentMaterial.ambient[0] = 0; }},
        {"material ambient does nothing: light and scene ambient are black",
         [](ViewerState& s) { s.sceneAmbient[0] = s.sceneAmbient[1] = s.sceneAmbient[2] = 0; },
         [](ViewerState& s) { s.sceneAmbient[0] = s.sceneAmbient[1] = 0; }},
        {"material diffuse does nothing: light diffuse is black",
         [](ViewerState& s) { s.light0.diffuse[0] = s.light0.diffuse[1] = s.light0.diffuse[2] = 0; },
         [](ViewerState& s) { s.light0.diffuse[0] = 0; }},
        {"light diffuse does nothing on the front copy: its diffuse is black",
         [](ViewerState& s) { s.currentMaterial.diffuse[0] = 0; }, [](ViewerState&) {}},
        {"light diffuse does nothing on the front solids: their diffuse is black",
         [](ViewerState& s) {
             s.currentMaterial.diffuse[0] = 0;
             s.floorShown = 1;
         },
         [](ViewerState& s) { s.currentMaterial.diffuse[0] = 0; }},
        {"attenuation is 1 at every distance: factors 1, 0, 0", [](ViewerState&) {},
         [](ViewerState& s) { s.light0.quadraticAttenuation = 0.1f; }},
        {"attenuation does nothing: the light is directional", [](ViewerState& s) { s.light0.position[3] = 0; },
         [](ViewerState&) {}},
        {"light distance moves only the marker: the light is directional",
         [](ViewerState& s) { s.light0.position[3] = 0; }, [](ViewerState&) {}},
        // Not where the light's ambient is black as well: then its place moves the marker alone.
        {"light place matters for ambient and the marker only: diffuse, specular black",
         [](ViewerState& s) {
             for (int i = 0; i < 3; ++i) s.light0.diffuse[i] = s.light0.specular[i] = 0;
             s.light0.ambient[1] = 0.5f;
         },
         [](ViewerState& s) {
             for (int i = 0; i < 3; ++i) s.light0.diffuse[i] = s.light0.specular[i] = 0;
         }},
    };
    const NoEffectTable table = noEffectRules();
    ASSERT_EQ(table.count, sizeof rows / sizeof rows[0]);
    const LightModel model = currentLightModel(viewer);
    for (std::size_t i = 0; i < table.count; ++i) {
        SCOPED_TRACE(rows[i].note);
        EXPECT_STREQ(table.rows[i].note, rows[i].note);
        ViewerState holds = startupState, fails = startupState;
        rows[i].holds(holds);
        rows[i].fails(fails);
        EXPECT_TRUE(table.rows[i].holds(holds, model));
        EXPECT_FALSE(table.rows[i].holds(fails, model));
        const auto notes = settingsWithNoEffect(holds, model);
        EXPECT_NE(std::find(notes.begin(), notes.end(), rows[i].note), notes.end());
    }
}

// The empty cone: a directional light's cone holds every vertex or none; at cutoff
// 90, where the equation and this OpenGL part, it is never said; a cone between 90
// and 180 is drawn as 180.
TEST_F(NoEffectTest, AConeHoldsNoVertexOnlyWhereNoneIsInIt)
{
    const char* const note = "light colours and spot exponent do nothing: the spot cone holds no vertex";
    const auto said = [&] {
        const auto notes = settingsWithNoEffect(viewer, currentLightModel(viewer));
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    };
    viewer.light0.spotCutoff = 30;
    viewer.light0.position[3] = 0;
    EXPECT_FALSE(said());  // aimed from the light's way, as it comes
    viewer.spotTheta = viewer.lightTheta;
    viewer.spotPhi = viewer.lightPhi;
    EXPECT_TRUE(said());  // aimed back the way it comes
    viewer.light0.position[3] = 1;
    viewer.spotPhi = 90;
    EXPECT_TRUE(said());
    for (float cutoff : {90.0f, 120.0f}) {
        viewer.light0.spotCutoff = cutoff;
        EXPECT_FALSE(said()) << cutoff;
    }
}

// Each term's part of a bar is its share of the channel, end to end, the clamp at 1
// marked where no bar is, and a sum past 1.5 cut there; at a picture's scale the same
// image, each pixel as many times as large each way.
TEST(TermBars, EachSegmentIsItsTermsShare)
{
    const Vector terms[4] = {{0.1, 0, 0.5}, {0.2, 0.05, 0.5}, {0.3, 0.4, 0.5}, {0.25, 0, 0.5}};
    ReadoutImage image;
    setTermBars(terms, 1, image);
    const double expected[3][4] = {{0.1, 0.2, 0.3, 0.25}, {0, 0.05, 0.4, 0}, {0.5, 0.5, 0.5, 0}};
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(channel);
        const int row = barRow(channel, image.height);
        int counts[4] = {0, 0, 0, 0}, clampMarks = 0;
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &image.rgb[(std::size_t(row) * image.width + x) * 3];
            for (int t = 0; t < 4; ++t) counts[t] += std::equal(p, p + 3, barColours[t]);
            clampMarks += std::equal(p, p + 3, barClampMark);
        }
        for (int t = 0; t < 4; ++t) EXPECT_NEAR(counts[t], expected[channel][t] * barsPerUnit, 1) << "term " << t;
        EXPECT_EQ(clampMarks, 0);
        const unsigned char* swatch = &image.rgb[(std::size_t(row) * image.width + barsPadding) * 3];
        EXPECT_EQ(swatch[channel], 255);
    }
    const unsigned char* mark = &image.rgb[(std::size_t(barsPadding) * image.width + barStart + barsPerUnit) * 3];
    EXPECT_TRUE(std::equal(mark, mark + 3, barClampMark));
    EXPECT_EQ(barEnd(terms, 2, 3), 150);

    // At the picture's scale 3, each pixel three by three.
    ReadoutImage large;
    setTermBars(terms, 3, large);
    ASSERT_EQ(large.width, 3 * image.width);
    ASSERT_EQ(large.height, 3 * image.height);
    int differ = 0;
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x)
            differ += !std::equal(&large.rgb[(std::size_t(y) * large.width + x) * 3],
                                  &large.rgb[(std::size_t(y) * large.width + x) * 3] + 3,
                                  &image.rgb[(std::size_t(y / 3) * image.width + x / 3) * 3]);
    EXPECT_EQ(differ, 0);
}

}  // namespace
