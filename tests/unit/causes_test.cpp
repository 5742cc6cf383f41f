// Why OpenGL's colour departs from the equation's: each rule of the table with factors
// built by hand, the normals that the toolkit sends at the corners, and the factors at
// a vertex against this test's own arithmetic.
#include "support/cause_texts.h"
#include "core/explain/causes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Lit, in the cone, the specular term on and small, nothing clamped.
const LitFactors quiet = {0.5, true, 0.2, 1, 1, 0.1, {false, false, false}, 0.3, false};

LitFactors with(void (*change)(LitFactors&))
{
    LitFactors f = quiet;
    change(f);
    return f;
}

void outsideCone(LitFactors& f) { f.spot = 0; }
void behind(LitFactors& f)
{
    f.nDotL = -0.1;
    f.specularOn = false;
    f.specularPower = 0;
    f.specular = 0;
}
void highlight(LitFactors& f) { f.specularPower = 0.9; }
void brighter(LitFactors& f) { f.specularPower = 0.5; }
void passesOne(LitFactors& f) { f.clamped[0] = true; }
void greenPassesOne(LitFactors& f) { f.clamped[1] = true; }
void blackSpecular(LitFactors& f) { f.specular = 0; }
void steeper(LitFactors& f) { f.nDotL = 0.7; }
void steepest(LitFactors& f) { f.nDotL = 0.9; }
void blackDiffuse(LitFactors& f) { f.diffuse = 0; }
// At cutoff 90 and exponent 0, behind the light.
void litBehindTheLight(LitFactors& f) { f.litBehindTheLight = true; }

struct RuleCase {
    const char* what;
    CauseInputs in;
    const char* sentence;
};

TEST(DifferenceCauses, EachRuleNamesItsCause)
{
    const LitFactors out = with(outsideCone), back = with(behind), peak = with(highlight),
                     above = with(brighter), over = with(passesOne), steep = with(steeper), deep = with(steepest),
                     behindLight = with(litBehindTheLight);
    const RuleCase cases[] = {
        {"a spot between the corners", {quiet, {out, out, out}, 3, false, 0}, spotNone},
        {"the same, flat", {quiet, {out, out, out}, 3, true, 2}, flatSpotNone},
        {"a spot over one corner", {quiet, {quiet, out, out}, 3, false, 0}, spotSome},
        {"a spot over two corners", {quiet, {quiet, out, quiet}, 3, false, 0}, spotSome},
        {"the point just outside the cone", {out, {out, quiet, out}, 3, false, 0}, spotOutside},
        {"all outside alike", {out, {out, out, out}, 3, false, 0}, smooth},
        {"one corner behind the surface", {quiet, {quiet, quiet, back}, 3, false, 0}, straddles},
        {"the point behind, the corners not", {back, {quiet, quiet, quiet}, 3, false, 0}, straddles},
        {"all behind alike", {back, {back, back, back}, 3, false, 0}, smooth},
        {"a corner behind, the specular black",
         {with(blackSpecular), {with(blackSpecular), with(blackSpecular), back}, 3, false, 0}, smooth},
        {"the highlight between the corners", {peak, {quiet, above, quiet}, 3, false, 0}, peaks},
        {"a corner as bright as the point", {above, {quiet, above, quiet}, 3, false, 0}, smooth},
        {"a peak of a black specular", {with([](LitFactors& f) { f.specularPower = 0.9; f.specular = 0; }),
                                        {with(blackSpecular), with(blackSpecular), with(blackSpecular)}, 3, false, 0},
         smooth},
        {"a corner past 1", {quiet, {quiet, quiet, over}, 3, false, 0}, clamped},
        {"the point past 1 alone", {over, {quiet, quiet, quiet}, 3, false, 0}, smooth},
        {"the point past 1 with the corner", {over, {quiet, quiet, over}, 3, false, 0}, smooth},
        {"the point past 1 in red, a corner in green", {over, {quiet, with(greenPassesOne), quiet}, 3, false, 0},
         clamped},
        {"nothing of the kind", {quiet, {quiet, quiet, quiet}, 3, false, 0}, smooth},
        {"nothing of the kind, flat", {quiet, {quiet, quiet, quiet}, 3, true, 2}, flat},
        // The first rule that holds names the cause.
        {"one corner in the cone but behind", {quiet, {out, out, back}, 3, false, 0}, spotSome},
        {"behind and past 1", {quiet, {back, over, quiet}, 3, false, 0}, straddles},
        {"a peak and past 1", {peak, {over, over, over}, 3, false, 0}, peaks},
        {"no triangle found", {quiet, {}, 0, false, 0}, smooth},
        {"no triangle found, flat", {quiet, {}, 0, true, 2}, flat},
        // A diffuse term that peaks between the corners.
        {"N.L largest at the point", {deep, {quiet, steep, quiet}, 3, false, 0}, diffusePeaks},
        {"a corner as steep as the point", {steep, {quiet, steep, quiet}, 3, false, 0}, smooth},
        {"a peak of a black diffuse", {with([](LitFactors& f) { f.nDotL = 0.9; f.diffuse = 0; }),
                                       {with(blackDiffuse), with(blackDiffuse), with(blackDiffuse)}, 3, false, 0},
         smooth},
        {"both peaks", {with([](LitFactors& f) { f.nDotL = 0.9; f.specularPower = 0.9; }), {quiet, quiet, quiet},
                        3, false, 0}, peaks},
        {"a diffuse peak and past 1", {deep, {over, over, over}, 3, false, 0}, diffusePeaks},
        // At cutoff 90 the equation lights what lies behind the light, this OpenGL not.
        {"all behind the light", {behindLight, {behindLight, behindLight, behindLight}, 3, false, 0}, litBehind},
        {"a corner behind the light", {quiet, {quiet, behindLight, quiet}, 3, false, 0}, litBehind},
        {"the point alone behind the light", {behindLight, {quiet, quiet, quiet}, 3, false, 0}, smooth},
        {"a corner behind the light and past 1", {quiet, {over, behindLight, quiet}, 3, false, 0}, litBehind},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(differenceCause(c.in), c.sentence);
        const std::string s = differenceCause(c.in);
        EXPECT_EQ(s.find('\n'), std::string::npos);
        EXPECT_NE(s.back(), ' ');
    }
}

// A flat triangle takes the colour of one vertex, here the third or the first: the
// rules look at it alone, whatever the other two are.
TEST(DifferenceCauses, InFlatShadingTheVertexThatFillsTheTriangleAloneCounts)
{
    const LitFactors out = with(outsideCone), back = with(behind), peak = with(highlight), over = with(passesOne),
                     deep = with(steepest), behindLight = with(litBehindTheLight);
    const RuleCase cases[] = {
        {"the spot over the other corners, not the filling one", {quiet, {quiet, quiet, out}, 3, true, 2},
         flatSpotNone},
        {"the spot over the filling corner alone", {quiet, {out, out, quiet}, 3, true, 2}, flat},
        {"the spot over the filling corner, the first", {quiet, {quiet, out, out}, 3, true, 0}, flat},
        {"the first corner filling, outside the cone", {quiet, {out, quiet, quiet}, 3, true, 0}, flatSpotNone},
        {"the filling corner in the cone, the point not", {out, {out, out, quiet}, 3, true, 2}, flatSpotOutside},
        {"another corner in the cone, the point not", {out, {quiet, out, out}, 3, true, 2}, flat},
        {"the filling corner behind the surface", {quiet, {quiet, quiet, back}, 3, true, 2}, flatStraddles},
        {"the point behind the surface, the filling corner not", {back, {back, back, quiet}, 3, true, 2},
         flatStraddles},
        {"another corner behind the surface", {quiet, {back, quiet, quiet}, 3, true, 2}, flat},
        {"the filling corner past 1", {quiet, {quiet, quiet, over}, 3, true, 2}, flatClamped},
        {"another corner past 1", {quiet, {quiet, over, quiet}, 3, true, 2}, flat},
        {"the filling corner behind the light at cutoff 90", {quiet, {quiet, quiet, behindLight}, 3, true, 2},
         flatLitBehind},
        {"another corner behind the light at cutoff 90", {quiet, {behindLight, quiet, quiet}, 3, true, 2}, flat},
        // Peaks between the vertices are no cause of their own where none is interpolated.
        {"a highlight at the point", {peak, {quiet, quiet, quiet}, 3, true, 2}, flat},
        {"N.L largest at the point", {deep, {quiet, quiet, quiet}, 3, true, 2}, flat},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(differenceCause(c.in), c.sentence);
    }
}

void expectNear(Vector actual, Vector expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

// The toolkit's cone of base 0.25 and height 0.75 sends (cos a x 0.75, sin a x 0.75,
// 0.25) / sqrt(0.75^2 + 0.25^2) at angle a on its side; its circle runs clockwise, in
// steps of 12 degrees at 30 slices.
TEST(DifferenceCauses, TheNormalsThatTheToolkitSendsAtTheCorners)
{
    const double cosn = 0.75 / std::sqrt(0.625), sinn = 0.25 / std::sqrt(0.625);
    const double step = -12 * 3.14159265358979323846 / 180;
    const Shape cone = {ShapeKind::cone, 0.25, 0.75, 30, 30};
    const Pose at = identityPose();
    const Vector rim0 = {0.25, 0, 0}, rim1 = {0.25 * std::cos(step), 0.25 * std::sin(step), 0};
    const Vector up0 = {0.25 * 29 / 30, 0, 0.025};
    const Vector side[3] = {rim0, up0, rim1};
    expectNear(vertexNormal(cone, at, side, 0), {cosn, 0, sinn}, "the rim at angle 0");
    expectNear(vertexNormal(cone, at, side, 1), {cosn, 0, sinn}, "a stack up at angle 0");
    expectNear(vertexNormal(cone, at, side, 2), {cosn * std::cos(step), cosn * std::sin(step), sinn},
               "the rim at -12 degrees");
    const Vector base[3] = {{0, 0, 0}, rim0, rim1};
    for (int v = 0; v < 3; ++v) expectNear(vertexNormal(cone, at, base, v), {0, 0, -1}, "the base");
    // The apex's copy in slice 0 joins the rim at 0 and at -12 degrees, in any order.
    const Vector apex = {0, 0, 0.75}, top0 = {0.25 / 30, 0, 0.725},
                 top1 = {0.25 / 30 * std::cos(step), 0.25 / 30 * std::sin(step), 0.725};
    const Vector tip[3] = {top0, apex, top1}, turned[3] = {top1, top0, apex};
    expectNear(vertexNormal(cone, at, tip, 1), {cosn, 0, sinn}, "the apex");
    expectNear(vertexNormal(cone, at, turned, 2), {cosn, 0, sinn}, "the apex, the corners turned");
    // The front cone stands turned -90 degrees about x at (-1, -0.25, 0): local
    // (x, y, z) is (x, z, -y) in the world.
    const Pose front = solidPose(Solid::cone, false);
    const Vector placed[3] = {{-0.75, -0.25, 0}, {-1 + 0.25 * 29 / 30, -0.225, 0},
                              {-1 + 0.25 * std::cos(step), -0.25, -0.25 * std::sin(step)}};
    expectNear(vertexNormal(cone, front, placed, 0), {cosn, sinn, 0}, "the front cone's rim at angle 0");

    // A face of the cube, whichever other faces its corners lie on.
    const Shape cube = {ShapeKind::cube, 0.5, 0, 0, 0};
    const Vector top[3] = {{0.25, 0.25, 0.25}, {-0.25, 0.25, 0.25}, {-0.25, 0.25, -0.25}};
    for (int v = 0; v < 3; ++v) expectNear(vertexNormal(cube, at, top, v), {0, 1, 0}, "the cube's top");
    // The sphere's and the torus's are their true normals at the corner.
    const Shape sphere = {ShapeKind::sphere, 0.4, 0, 100, 100};
    const Vector cap[3] = {{0, 0, 0.4}, {0.24, 0, 0.32}, {0, 0.24, 0.32}};
    expectNear(vertexNormal(sphere, at, cap, 1), {0.6, 0, 0.8}, "the sphere");
    const Shape torus = {ShapeKind::torus, 0.1, 0.5, 100, 100};
    const Vector ring[3] = {{0.6, 0, 0}, {0.5, 0, 0.1}, {0.5 + 0.1 * 0.6, 0, 0.1 * 0.8}};
    expectNear(vertexNormal(torus, at, ring, 2), {0.6, 0, 0.8}, "the torus");
}

// The lighting of a vertex of the sphere of radius 1 at the origin, in this material
// and light, under a grey scene ambient, seen from the eye at (0, 0, 4).
LightingInputs onTheSphere(const MaterialStruct& material, const LightStruct& light, float sceneAmbient,
                           LightModel model)
{
    LightingInputs in;
    in.material = material;
    in.lights.push_back(light);
    in.sceneAmbient[0] = in.sceneAmbient[1] = in.sceneAmbient[2] = sceneAmbient;
    in.sceneAmbient[3] = 1;
    in.model = model;
    in.eye = {0, 0, 4};
    in.towardsEye = {0, 0, 1};
    return in;
}

const Shape sphere = {ShapeKind::sphere, 1, 0, 100, 100};

// A vertex of a sphere of radius 1 at (0, 0.6, 0.8), the light above at (0, 0, 3) as a
// spot of cutoff 30 and exponent 2 down -z, attenuation 1 + 0.5 d, the eye at
// (0, 0, 4), shininess 10: each factor by hand.
TEST(DifferenceCauses, TheFactorsAtAVertexAreTheEquationsThere)
{
    const MaterialStruct material = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.25f, 1, 1}, {1, 0.5f, 0.25f, 1}, {0, 0, 0, 1}, 10};
    const LightStruct light = {{0, 0, 3, 1}, {0, 0, -1}, {0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, 30, 2, 1, 0.5f, 0};
    LightingInputs in = onTheSphere(material, light, 0.2f, {true, false});
    const Vector corners[3] = {{0, 0.6, 0.8}, {0, 0, 1}, {0.6, 0, 0.8}};
    LitFactors f[3];
    vertexFactors(in, sphere, identityPose(), corners, false, f);

    // To the light (0, -0.6, 2.2), d = sqrt(5.2); to the eye (0, -0.6, 3.2).
    const double d = std::sqrt(5.2), e = std::sqrt(0.36 + 10.24);
    const double lx = 0, ly = -0.6 / d, lz = 2.2 / d;
    const double hx = lx, hy = ly - 0.6 / e, hz = lz + 3.2 / e;
    const double h = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double nDotL = 0.6 * ly + 0.8 * lz, nDotH = (0.6 * hy + 0.8 * hz) / h;
    EXPECT_NEAR(f[0].nDotL, nDotL, 1e-12);
    EXPECT_TRUE(f[0].specularOn);
    EXPECT_NEAR(f[0].specularPower, std::pow(nDotH, 10), 1e-12);
    EXPECT_NEAR(f[0].spot, lz * lz, 1e-12);  // -L.D = 0.9648, inside cos 30 = 0.8660
    EXPECT_NEAR(f[0].attenuation, 1 / (1 + 0.5 * d), 1e-12);
    EXPECT_NEAR(f[0].specular, f[0].attenuation * lz * lz * std::pow(nDotH, 10), 1e-12);
    for (const bool c : f[0].clamped) EXPECT_FALSE(c);
    // Straight under the light, everything 1 but the attenuation 1 / (1 + 0.5 x 2).
    EXPECT_NEAR(f[1].nDotL, 1, 1e-12);
    EXPECT_NEAR(f[1].specularPower, 1, 1e-12);
    EXPECT_NEAR(f[1].spot, 1, 1e-12);
    EXPECT_NEAR(f[1].attenuation, 0.5, 1e-12);
}

// The cutoff that leaves a corner out, the light below the surface, and a sum past 1.
TEST(DifferenceCauses, TheFactorsSayWhereTheSpotTheSpecularAndTheClampStop)
{
    const MaterialStruct material = {{0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0.9f, 0, 0, 1}, 10};
    const LightStruct light = {{0, 0, 3, 1}, {0, 0, -1}, {0, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, 10, 0, 1, 0, 0};
    LightingInputs in = onTheSphere(material, light, 0, {false, false});
    // Under the light; 36.9 degrees off the axis as the light sees it (tan = 0.6 /
    // 2.2), outside a cutoff of 10; and round the side, where the light is behind.
    const Vector corners[3] = {{0, 0, 1}, {0, 0.6, 0.8}, {0, -0.6, -0.8}};
    LitFactors f[3];
    vertexFactors(in, sphere, identityPose(), corners, false, f);
    EXPECT_EQ(f[0].spot, 1);
    EXPECT_TRUE(f[0].clamped[0]);  // red: emission 0.9 + diffuse 0.5
    EXPECT_FALSE(f[0].clamped[1]);
    EXPECT_EQ(f[1].spot, 0);
    EXPECT_FALSE(f[1].clamped[0]);
    EXPECT_FALSE(f[2].specularOn);
    EXPECT_EQ(f[2].specularPower, 0);
    EXPECT_NEAR(f[2].nDotL, (-0.6 * 0.6 - 0.8 * 3.8) / std::sqrt(0.36 + 3.8 * 3.8), 1e-12);
}

// A spot of cutoff 90 turned away from the sphere's top: the equation lights the top
// with max(-L.D, 0)^0 = 0^0 = 1, which this OpenGL does not; at exponent 1 or cutoff 89
// neither lights it.
TEST(DifferenceCauses, TheFactorsSayWhereTheEquationLightsBehindTheLight)
{
    const MaterialStruct material = {{0, 0, 0, 1}, {0.5f, 0.25f, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 10};
    const LightStruct light = {{0, 0, 3, 1}, {0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 90, 0, 1, 0, 0};
    LightingInputs in = onTheSphere(material, light, 0, {false, false});
    const Vector corners[3] = {{0, 0, 1}, {0, 0.6, 0.8}, {0.6, 0, 0.8}};
    LitFactors f[3];
    vertexFactors(in, sphere, identityPose(), corners, false, f);
    EXPECT_EQ(f[0].spot, 1);
    EXPECT_TRUE(f[0].litBehindTheLight);
    // Straight under the light N.L is 1: the diffuse term is the material's, blue the largest.
    EXPECT_NEAR(f[0].diffuse, 1, 1e-12);
    EXPECT_TRUE(f[1].litBehindTheLight);
    in.lights[0].spotExponent = 1;
    vertexFactors(in, sphere, identityPose(), corners, false, f);
    EXPECT_EQ(f[0].spot, 0);
    EXPECT_FALSE(f[0].litBehindTheLight);
    in.lights[0].spotExponent = 0;
    in.lights[0].spotCutoff = 89;
    vertexFactors(in, sphere, identityPose(), corners, false, f);
    EXPECT_FALSE(f[0].litBehindTheLight);
    // Turned towards the sphere, the top is inside the cone and in front of the light.
    in.lights[0].spotCutoff = 90;
    in.lights[0].spotDirection[2] = -1;
    vertexFactors(in, sphere, identityPose(), corners, false, f);
    EXPECT_EQ(f[0].spot, 1);
    EXPECT_FALSE(f[0].litBehindTheLight);
}

}  // namespace
