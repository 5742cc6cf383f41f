// The Light Model menu through the real program, each setting against a lighting
// computation of the test's own: the specular term follows the direction to the eye
// with a local viewer and the view's one direction with an infinite one; from inside
// the front sphere its inner side is lit with the inward normal under two-sided
// lighting and with the outward one under one-sided lighting; a directional light
// shines from the direction of its angles whatever its distance and attenuation; the
// spot, aimed at the centre or following the light, shines from the light at the
// origin.
#include "scene_geometry.h"
#include "test_files.h"
#include "viewer_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {


constexpr double sphereRadius = 0.4;
constexpr int windowSize = 240;

// A scene that shows one lighting term alone on a white material, seen from high
// above and close, where the other solids lie outside the front sphere's outline.
struct Scene {
    const char* material;  // "specular" or "diffuse": the one white colour
    double shininess;
    Camera camera;
    double lightTheta, lightPhi, lightDistance;
};

std::string setupText(const Scene& s)
{
    const bool specular = std::string(s.material) == "specular";
    char text[1024];
    std::snprintf(text, sizeof text,
                  "tavrosk setup 2\n"
                  "material ambient: 0, 0, 0, 1\n"
                  "material diffuse: %s\n"
                  "material specular: %s\n"
                  "material emission: 0, 0, 0, 1\n"
                  "material shininess: %g\n"
                  "light azimuth: %g\nlight elevation: %g\nlight distance: %g\n"
                  "scene ambient color: 0, 0, 0, 1\n"
                  "camera azimuth: %g\ncamera elevation: %g\ncamera distance: %g\n"
                  "window size: %d, %d\n",
                  specular ? "0, 0, 0, 1" : "1, 1, 1, 1", specular ? "1, 1, 1, 1" : "0, 0, 0, 1", s.shininess,
                  s.lightTheta, s.lightPhi, s.lightDistance, s.camera.theta, s.camera.phi, s.camera.distance,
                  windowSize, windowSize);
    return text;
}

// The lighting equation for the one term the scene shows, white light, no
// attenuation and no spot: the diffuse max(n.L, 0), or the specular max(n.h, 0) to the
// shininess with h = L + V normalised, where n.L > 0. L is the unit vector from the
// point to a positional light, or a directional light's own direction; V the unit
// vector to the eye (local viewer) or the view's axis towards the eye (infinite).
struct Lighting {
    bool specular;
    double shininess;
    bool localViewer;
    bool positional;
    Vec3 light;  // a position, or a direction for a directional light
};

double litValue(const Lighting& l, Vec3 point, Vec3 normal, Vec3 eye)
{
    const Vec3 n = normalized(normal);
    const Vec3 toLight = normalized(l.positional ? l.light - point : l.light);
    const double nl = dot(n, toLight);
    if (!l.specular) return std::fmax(nl, 0);
    if (nl <= 0) return 0;
    const Vec3 v = l.localViewer ? normalized(eye - point) : normalized(eye);
    return std::pow(std::fmax(dot(n, normalized(toLight + v)), 0), l.shininess);
}

struct Probe {
    int x, y;
    Vec3 point, normal;  // the normal as the surface has it, outwards
};

// Pixels on a grid over the front sphere, away from its outline (where a pixel
// holds more than one facet) and from the window's edges.
std::vector<Probe> probes(const Camera& camera, int step)
{
    const Vec3 eye = sphere(camera.theta, camera.phi, camera.distance);
    std::vector<Probe> found;
    for (int y = step / 2; y < windowSize; y += step)
        for (int x = step / 2; x < windowSize; x += step) {
            Vec3 p;
            if (!sphereUnderPixel(eye, windowSize, windowSize, x, y, sphereRadius, p)) continue;
            const Vec3 n = (1 / sphereRadius) * p;
            if (std::fabs(dot(n, normalized(eye - p))) < 0.3) continue;
            found.push_back({x, y, p, n});
        }
    return found;
}

// Probes whose observed red channel differs from the expected value by more than
// the tolerance, described for the failure message; piglit's way, every probe looked at.
std::string mismatches(const RgbImage& image, const std::vector<Probe>& ps, const std::vector<double>& expected,
                       double tolerance, int& count)
{
    std::string text;
    count = 0;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const double observed = pixelAt(image, ps[i].x, ps[i].y).r / 255.0;
        if (std::fabs(observed - std::fmin(expected[i], 1)) <= tolerance) continue;
        if (++count <= 8) {
            char line[160];
            std::snprintf(line, sizeof line, "\n  probe at (%d,%d) expected %.3f observed %.3f", ps[i].x, ps[i].y,
                          std::fmin(expected[i], 1), observed);
            text += line;
        }
    }
    return text;
}

// 8-bit rounding and the facets: lighting is computed at the vertices, 3.6 degrees
// apart on the sphere, and interpolated between them.
constexpr double tolerance = 0.035;

class LightModelTest : public ViewerTest {
protected:
    // Starts the program from the scene's setup; the frame is its first picture.
    void startWith(const Scene& scene)
    {
        const std::string file = scratch + "/scene.txt";
        std::ofstream(file, std::ios::binary) << setupText(scene);
        ProgramOptions o = options();
        o.arguments = {file};
        restart(o);
    }

    void choose(int value, RgbImage& image)
    {
        chooseFromMenu(value);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitForRedraw(x, window, image));
    }

    // The picture agrees with the lighting meant at every probe (with the inward
    // normal where inward says so). Where another lighting is given, enough probes
    // part from it by far more than the tolerance for the test to tell the two apart.
    void expectLitAs(const RgbImage& image, const std::vector<Probe>& ps, const Camera& camera,
                     const Lighting& meant, bool inward, const Lighting* other = nullptr, bool otherInward = false)
    {
        const Vec3 eye = sphere(camera.theta, camera.phi, camera.distance);
        std::vector<double> expected;
        int parting = 0;
        for (const Probe& p : ps) {
            expected.push_back(litValue(meant, p.point, inward ? -1 * p.normal : p.normal, eye));
            if (!other) continue;
            const double alternative = litValue(*other, p.point, otherInward ? -1 * p.normal : p.normal, eye);
            if (std::fabs(std::fmin(expected.back(), 1) - std::fmin(alternative, 1)) > 4 * tolerance) ++parting;
        }
        int wrong = 0;
        const std::string text = mismatches(image, ps, expected, tolerance, wrong);
        EXPECT_EQ(wrong, 0) << wrong << " of " << ps.size() << " probes differ:" << text;
        if (other) {
            EXPECT_GE(parting, 20) << "the two lightings are too alike to be told apart";
        }
    }

    ScratchDir scratchDir;
    const std::string& scratch = scratchDir.path;
};

// From high above and close to the sphere, where the direction to the eye turns by
// some 20 degrees over it, the highlight follows V.
TEST_F(LightModelTest, TheSpecularTermFollowsTheDirectionToTheEyeOrTheViewsAxis)
{
    const Scene scene = {"specular", 6, {30, 80, 1.2}, 120, 40, 2};
    startWith(scene);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<Probe> ps = probes(scene.camera, 8);
    ASSERT_GT(ps.size(), 100u);
    const Vec3 light = sphere(scene.lightTheta, scene.lightPhi, scene.lightDistance);
    const Lighting local = {true, scene.shininess, true, true, light};
    Lighting infinite = local;
    infinite.localViewer = false;

    {
        SCOPED_TRACE("at start-up: a local viewer");
        expectLitAs(frame, ps, scene.camera, local, false, &infinite);
    }
    RgbImage image;
    choose(menuInfiniteViewer, image);
    {
        SCOPED_TRACE("Use Infinite Viewer");
        expectLitAs(image, ps, scene.camera, infinite, false, &local);
    }
    choose(menuLocalViewer, image);
    EXPECT_EQ(countDifferentPixels(image, frame, 0), 0) << "Use Local Viewer does not bring the first picture back";

    // Reset Light brings the local viewer back too.
    choose(menuInfiniteViewer, image);
    choose(menuResetLight, image);
    SCOPED_TRACE("after Reset Light");
    const Lighting reset = {true, scene.shininess, true, true, sphere(45, 45, 1)};
    Lighting resetInfinite = reset;
    resetInfinite.localViewer = false;
    expectLitAs(image, ps, scene.camera, reset, false, &resetInfinite);
}

// At zoom 0.1 the camera is inside the front sphere and sees the inner side of its
// far wall, whose faces turn away from the camera.
TEST_F(LightModelTest, FromInsideTheSphereTwoSidedLightingTurnsTheNormalInwards)
{
    const Scene scene = {"diffuse", 1, {30, 10, 0.1}, 100, 30, 2};
    startWith(scene);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<Probe> ps = probes(scene.camera, 8);
    ASSERT_GT(ps.size(), 400u);  // the inner side fills the window
    const Lighting lighting = {false, 1, true, true, sphere(scene.lightTheta, scene.lightPhi, scene.lightDistance)};

    {
        SCOPED_TRACE("at start-up: two-sided lighting, the inward normal");
        expectLitAs(frame, ps, scene.camera, lighting, true, &lighting, false);
    }
    RgbImage image;
    choose(menuOneSidedLighting, image);
    {
        SCOPED_TRACE("Use One-Sided Lighting: the outward normal");
        expectLitAs(image, ps, scene.camera, lighting, false, &lighting, true);
    }
    choose(menuTwoSidedLighting, image);
    EXPECT_EQ(countDifferentPixels(image, frame, 0), 0) << "Use Two-Sided Lighting does not bring the first picture back";
    choose(menuOneSidedLighting, image);
    choose(menuResetLight, image);
    // After the reset the light is at its start-up place; the picture is lit two-sided.
    const Lighting reset = {false, 1, true, true, sphere(45, 45, 1)};
    SCOPED_TRACE("after Reset Light");
    expectLitAs(image, ps, scene.camera, reset, true, &reset, false);
}

// A directional light shines from the direction of its angles: the distance and the
// attenuation change no pixel, the angles do as the equation says, and the marker
// stays where the position's direction points.
TEST_F(LightModelTest, ADirectionalLightIgnoresAttenuationAndDistanceAndFollowsItsAngles)
{
    const Scene scene = {"diffuse", 1, {30, 80, 1.2}, 120, 40, 1.5};
    startWith(scene);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<Probe> ps = probes(scene.camera, 8);
    ASSERT_GT(ps.size(), 100u);
    const Lighting positional = {false, 1, true, true,
                                 sphere(scene.lightTheta, scene.lightPhi, scene.lightDistance)};
    Lighting directional = positional;
    directional.positional = false;
    directional.light = sphere(scene.lightTheta, scene.lightPhi, 1);

    {
        SCOPED_TRACE("at start-up: a positional light");
        expectLitAs(frame, ps, scene.camera, positional, false);
    }
    // The positional light weakens with attenuation: the sanity of what follows.
    RgbImage attenuated;
    pressForFrame(XK_j, controlKey, 5, attenuated);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(countDifferentPixels(attenuated, frame, 8), 1000) << "a constant attenuation of 1.5 changed nothing";

    RgbImage image;
    choose(menuDirectionalLight, image);
    {
        SCOPED_TRACE("Use Directional Light, attenuation 1.5, 0, 0");
        expectLitAs(image, ps, scene.camera, directional, false, &positional);
    }
    const Vec3 place = sphere(scene.lightTheta, scene.lightPhi, scene.lightDistance);
    EXPECT_EQ(report(XK_F10)[7],
              "position: " + number(place[0]) + ", " + number(place[1]) + ", " + number(place[2]) + ", 0");
    const struct {
        unsigned long key;
        int times;
        const char* what;
    } noChange[] = {{XK_j, 10, "constant attenuation"}, {XK_k, 20, "linear attenuation"},
                    {XK_l, 20, "quadratic attenuation"}};
    for (const auto& edit : noChange) {
        SCOPED_TRACE(edit.what);
        RgbImage after;
        pressForFrame(edit.key, controlKey, edit.times, after);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(countDifferentPixels(after, image, 0), 0);
    }
    // The distance moves the marker but not the light's direction.
    RgbImage farther;
    pressForFrame(XK_n, controlKey, 10, farther);
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("a unit farther");
        expectLitAs(farther, ps, scene.camera, directional, false);
    }
    // Ctrl+Up raises the light's elevation by 2 degrees a press, and so turns its
    // direction.
    RgbImage turned;
    pressForFrame(XK_Up, controlKey, 15, turned);
    ASSERT_FALSE(HasFatalFailure());
    Lighting raised = directional;
    raised.light = sphere(scene.lightTheta, scene.lightPhi + 30, 1);
    SCOPED_TRACE("30 degrees higher");
    expectLitAs(turned, ps, scene.camera, raised, false, &directional);
}

TEST_F(LightModelTest, TheMarkerStaysWhereItWasForADirectionalLight)
{
    const PixelSpot positional = findMarker(frame);
    ASSERT_GT(positional.count, 20);
    RgbImage image;
    choose(menuDirectionalLight, image);
    const PixelSpot directional = findMarker(image);
    EXPECT_EQ(directional.count, positional.count);
    EXPECT_EQ(directional.centre.x, positional.centre.x);
    EXPECT_EQ(directional.centre.y, positional.centre.y);
    EXPECT_NE(countDifferentPixels(image, frame, 2), 0) << "the directional light lit nothing differently";
    std::vector<std::string> light = initialLightReport;
    light[7] = "position: 0.5, 0.707107, 0.5, 0";
    EXPECT_EQ(report(XK_F10), light);
    choose(menuPositionalLight, image);
    EXPECT_EQ(countDifferentPixels(image, frame, 0), 0);
    EXPECT_EQ(report(XK_F10), initialLightReport);
}

// The light's place and the spot's direction as F10 prints them, placed as the frame
// places them.
struct PrintedLight {
    Vec3 position;
    double w;
    Vec3 direction;
};

::testing::AssertionResult readLight(const std::vector<std::string>& report, PrintedLight& light)
{
    if (report.size() != initialLightReport.size()) return ::testing::AssertionFailure() << "no light report";
    Vec3& p = light.position;
    Vec3& d = light.direction;
    if (std::sscanf(report[7].c_str(), "position: %lf, %lf, %lf, %lf", &p[0], &p[1], &p[2], &light.w) != 4 ||
        std::sscanf(report[8].c_str(), "direction: %lf, %lf, %lf", &d[0], &d[1], &d[2]) != 3)
        return ::testing::AssertionFailure() << "unread: " << report[7] << " / " << report[8];
    return ::testing::AssertionSuccess();
}

// Six printed digits of each value.
constexpr double printedTolerance = 1e-5;

::testing::AssertionResult near(const Vec3& seen, const Vec3& meant, const char* what)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(seen[i] - meant[i]) > printedTolerance)
            return ::testing::AssertionFailure() << what << " is " << seen[0] << ", " << seen[1] << ", " << seen[2]
                                                 << ", not " << meant[0] << ", " << meant[1] << ", " << meant[2];
    return ::testing::AssertionSuccess();
}

// The spot shines from the light's place at the origin: the unit vector of minus the
// place, a directional light's as a positional light's.
::testing::AssertionResult aimedAtCentre(const PrintedLight& light)
{
    return near(light.direction, normalized(-1 * light.position), "the spot's direction");
}

// A spot narrowed to 20 degrees and turned away from the scene leaves the front
// sphere dark; aimed at the centre it lights the sphere's point that faces the camera,
// about 10 degrees off its axis from the light at 30, 40, 1.5. Ctrl+z turns it away
// again; a directional light is aimed the other way along its direction.
TEST_F(LightModelTest, AimTheSpotAtTheCentreShinesFromTheLightAtTheOrigin)
{
    const std::string file = scratch + "/turned.txt";
    writeFile(file, "tavrosk setup 4\nlight spot cutoff: 20\nlight azimuth: 30\nlight elevation: 40\n"
                    "light distance: 1.5\nlight spot azimuth: 10\nlight spot elevation: 20\n");
    ProgramOptions o = options();
    o.arguments = {file};
    restart(o);
    ASSERT_FALSE(HasFatalFailure());
    const int cx = frame.width / 2, cy = frame.height / 2;
    EXPECT_LT(pixelAt(frame, cx, cy).r, 30) << "the turned spot lights the sphere";
    PrintedLight light;
    ASSERT_TRUE(readLight(report(XK_F10), light));
    EXPECT_TRUE(near(light.position, sphere(30, 40, 1.5), "the light's place"));
    EXPECT_TRUE(near(light.direction, sphere(10, 20, 1), "the turned spot's direction"));

    RgbImage aimed;
    choose(menuAimSpot, aimed);
    ASSERT_TRUE(readLight(report(XK_F10), light));
    EXPECT_TRUE(aimedAtCentre(light));
    EXPECT_GT(pixelAt(aimed, cx, cy).r, 100) << "the aimed spot leaves the sphere dark";

    press(XK_z, controlKey);
    ASSERT_TRUE(readLight(report(XK_F10), light));
    EXPECT_TRUE(near(light.direction, sphere(10, 20, 1), "the spot's direction after the undo"));
    RgbImage undone;
    ASSERT_TRUE(waitForRedraw(x, window, undone));
    EXPECT_EQ(countDifferentPixels(undone, frame, 0), 0);

    choose(menuDirectionalLight, aimed);
    for (int i = 0; i < 20; ++i) press(XK_Left, controlKey);
    choose(menuAimSpot, aimed);
    ASSERT_TRUE(readLight(report(XK_F10), light));
    EXPECT_EQ(light.w, 0);
    EXPECT_TRUE(near(light.position, sphere(70, 40, 1.5), "the directional light's place"));
    EXPECT_TRUE(aimedAtCentre(light));
}

// At start-up the spot keeps its aim while the light moves; once it follows the
// light, every way of moving the light leaves it shining from the light at the
// origin (over the top, in to the nearest and out again among them); once it keeps
// its aim again, it stays where the last move left it.
TEST_F(LightModelTest, TheSpotFollowsTheLightOnlyOnceItIsToldTo)
{
    PrintedLight light;
    for (int i = 0; i < 3; ++i) press(XK_Left, controlKey);
    press(XK_m, controlKey);
    ASSERT_TRUE(readLight(report(XK_F10), light));
    EXPECT_TRUE(near(light.position, sphere(51, 45, 0.9), "the light's place"));
    EXPECT_EQ(report(XK_F10)[8], initialLightReport[8]) << "the spot turned with the light";

    RgbImage image;
    choose(menuSpotFollowsLight, image);
    const struct {
        unsigned long key;
        int times;
        const char* what;
    } moves[] = {
        {XK_Left, 5, "Ctrl+Left"}, {XK_Up, 30, "Ctrl+Up, over the top"}, {XK_Right, 7, "Ctrl+Right"},
        {XK_Down, 4, "Ctrl+Down"}, {XK_m, 12, "Ctrl+m, in to the nearest"}, {XK_n, 12, "Ctrl+n"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        const Vec3 from = light.position;
        for (int i = 0; i < m.times; ++i) press(m.key, controlKey);
        ASSERT_TRUE(readLight(report(XK_F10), light));
        EXPECT_FALSE(near(light.position, from, "the light's place")) << "the light did not move";
        EXPECT_TRUE(aimedAtCentre(light));
    }

    choose(menuSpotKeepsAim, image);
    const std::string kept = report(XK_F10)[8];
    for (int i = 0; i < 5; ++i) press(XK_Left, controlKey);
    ASSERT_TRUE(readLight(report(XK_F10), light));
    EXPECT_FALSE(aimedAtCentre(light)) << "the spot followed the light still";
    EXPECT_EQ(report(XK_F10)[8], kept);
}

// F5 saves the three settings, F6 brings them back with the picture, and F5 after F6
// writes the same bytes.
TEST_F(LightModelTest, F5SavesTheThreeSettingsAndF6BringsThemBack)
{
    RgbImage image;
    for (int value : {menuInfiniteViewer, menuOneSidedLighting, menuDirectionalLight}) choose(value, image);
    const RgbImage changed = image;
    press(XK_F5);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    const std::string path = program.workingDirectory + "/VarnoltSetup.txt";
    const std::string saved = readFile(path);
    EXPECT_EQ(saved.rfind("tavrosk setup 6\n", 0), 0u) << saved;
    for (const char* line : {"\nlight type: directional\n", "\nlight model local viewer: off\n",
                             "\nlight model two-sided: off\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " is not in\n" << saved;

    choose(menuResetLight, image);
    EXPECT_EQ(countDifferentPixels(image, frame, 0), 0);
    press(XK_F6);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    ASSERT_TRUE(waitForRedraw(x, window, image));
    EXPECT_EQ(countDifferentPixels(image, changed, 0), 0);
    std::filesystem::remove(path);
    press(XK_F5);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    EXPECT_EQ(readFile(path), saved);
    EXPECT_EQ(pendingStderr(program), "");
}

}  // namespace
