// The character keys through real X key events with real modifier keys: a sample of
// every kind of binding and the modifier mixes that fall into the plain table,
// checked through the reports on standard output and the picture. Every key must
// be answered by a frame.
#include "scene_geometry.h"
#include "viewer_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using KeyboardTest = ViewerTest;

enum ReportIndex { sceneAmbient, background, material, light };

// The F10 lines that the frame computes from the light's angles and distance.
std::string positionLine(double theta, double phi, float distance)
{
    const Vec3 p = sphere(theta, phi, distance);
    return "position: " + number(p[0]) + ", " + number(p[1]) + ", " + number(p[2]) + ", 1";
}

std::string directionLine(double theta, double phi)
{
    const Vec3 d = sphere(theta, phi, 1);
    return "direction: " + number(d[0]) + ", " + number(d[1]) + ", " + number(d[2]);
}

std::string keyName(unsigned modifiers, unsigned long key)
{
    std::string name;
    if (modifiers & shiftKey) name += "Shift+";
    if (modifiers & controlKey) name += "Ctrl+";
    if (modifiers & altKey) name += "Alt+";
    return name + (key < 0x100 ? std::string(1, static_cast<char>(key)) : "keysym " + std::to_string(key));
}

// A key pressed some times: the one report line that it changes, before and after
// (the same for a key that must change nothing). Every other line of every report
// must stay as it was.
struct KeyRow {
    unsigned modifiers;
    unsigned long key;
    int presses;
    ReportIndex report;
    std::string before, after;
};

class KeyRows : public KeyboardTest {
protected:
    void run(const std::vector<KeyRow>& rows)
    {
        Reports expected = allReports();
        for (const KeyRow& row : rows) {
            SCOPED_TRACE(keyName(row.modifiers, row.key) + " x" + std::to_string(row.presses) +
                         ", from \"" + row.before + "\"");
            std::vector<std::string>& lines = expected[row.report];
            const auto line = std::find(lines.begin(), lines.end(), row.before);
            ASSERT_NE(line, lines.end()) << "the report before the keys lacks the line";
            *line = row.after;
            RgbImage image;
            pressForFrame(row.key, row.modifiers, row.presses, image);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(allReports(), expected);
        }
    }
};

TEST_F(KeyRows, EachTableWithItsModifiers)
{
    run({
        // Plain letters lower, down to a rounding residue and then to the limit.
        {noModifiers, XK_q, 1, material, "ambient: 0.3, 0, 0, 1", "ambient: 0.2, 0, 0, 1"},
        {noModifiers, XK_q, 2, material, "ambient: 0.2, 0, 0, 1", "ambient: 1.49012e-008, 0, 0, 1"},
        {noModifiers, XK_q, 2, material, "ambient: 1.49012e-008, 0, 0, 1", "ambient: 0, 0, 0, 1"},
        {noModifiers, XK_o, 1, material, "specular: 0.8, 0.6, 0.6, 1", "specular: 0.7, 0.6, 0.6, 1"},
        // Shift raises, up to the limit; the shifted [ and \ are { and |.
        {shiftKey, XK_t, 4, material, "diffuse: 0.6, 0, 0, 1", "diffuse: 1, 0, 0, 1"},
        {shiftKey, XK_t, 1, material, "diffuse: 1, 0, 0, 1", "diffuse: 1, 0, 0, 1"},
        {shiftKey, XK_bracketleft, 1, material, "specular: 0.7, 0.6, 0.6, 1", "specular: 0.7, 0.6, 0.7, 1"},
        {noModifiers, XK_bracketleft, 2, material, "specular: 0.7, 0.6, 0.7, 1", "specular: 0.7, 0.6, 0.5, 1"},
        {shiftKey, XK_backslash, 2, material, "shininess: 32", "shininess: 34"},
        {noModifiers, XK_backslash, 1, material, "shininess: 34", "shininess: 33"},
        {shiftKey, XK_d, 1, material, "emission: 0, 0, 0, 1", "emission: 0, 0, 0.1, 1"},
        // Ctrl raises the light, Alt lowers it.
        {controlKey, XK_q, 1, light, "ambient: 0, 0, 0, 1", "ambient: 0.1, 0, 0, 1"},
        {controlKey, XK_c, 1, light, "spot cutoff: 180", "spot cutoff: 180"},
        {altKey, XK_c, 1, light, "spot cutoff: 180", "spot cutoff: 178"},
        {controlKey, XK_c, 1, light, "spot cutoff: 178", "spot cutoff: 180"},
        {altKey, XK_t, 1, light, "diffuse: 1, 1, 1, 1", "diffuse: 0.9, 1, 1, 1"},
        {altKey, XK_s, 1, light, "specular: 1, 1, 1, 1", "specular: 1, 0.9, 1, 1"},
        {controlKey, XK_s, 2, light, "specular: 1, 0.9, 1, 1", "specular: 1, 1, 1, 1"},
        {controlKey, XK_x, 1, light, "spot exponent: 0", "spot exponent: 0.1"},
        {altKey, XK_x, 2, light, "spot exponent: 0.1", "spot exponent: 0"},
        {controlKey, XK_l, 1, light, "spot attenuation: 1, 0, 0", "spot attenuation: 1, 0, 0.1"},
        {altKey, XK_j, 1, light, "spot attenuation: 1, 0, 0.1", "spot attenuation: 0.9, 0, 0.1"},
        // The light moves in and out, and its spot turns, as the next frame shows.
        {controlKey, XK_m, 1, light, positionLine(45, 45, 1), positionLine(45, 45, 0.9f)},
        {controlKey, XK_n, 2, light, positionLine(45, 45, 0.9f), positionLine(45, 45, 1.1f)},
        {controlKey, XK_b, 1, light, directionLine(225, -45), directionLine(227, -45)},
        {altKey, XK_v, 1, light, directionLine(227, -45), directionLine(227, 313)},
        // Alt has no m or n; Ctrl and Alt have no material or background keys.
        {altKey, XK_m, 1, light, positionLine(45, 45, 1.1f), positionLine(45, 45, 1.1f)},
        {altKey, XK_n, 1, light, positionLine(45, 45, 1.1f), positionLine(45, 45, 1.1f)},
        {controlKey, XK_g, 1, background, "Background Color: 0, 0, 0, 1", "Background Color: 0, 0, 0, 1"},
        {altKey, XK_o, 1, material, "specular: 0.7, 0.6, 0.5, 1", "specular: 0.7, 0.6, 0.5, 1"},
        // Any other mix is the plain table: Shift with Ctrl and Ctrl with Alt deliver
        // a control code, which it lacks; Shift with Alt delivers the capital letter.
        {shiftKey | controlKey, XK_q, 1, light, "ambient: 0.1, 0, 0, 1", "ambient: 0.1, 0, 0, 1"},
        {controlKey | altKey, XK_q, 1, light, "ambient: 0.1, 0, 0, 1", "ambient: 0.1, 0, 0, 1"},
        {controlKey | altKey, XK_c, 1, light, "spot cutoff: 180", "spot cutoff: 180"},
        {shiftKey | altKey, XK_q, 1, material, "ambient: 0, 0, 0, 1", "ambient: 0.1, 0, 0, 1"},
        {shiftKey | altKey, XK_c, 1, light, "spot cutoff: 180", "spot cutoff: 180"},
    });
}

// OpenGL takes no spot cutoff between 90 and 180; such a cutoff lights as 180 does,
// however it was reached, while F10 prints it as stored. The spot is turned upwards
// first, so that a 90-degree cone leaves much of the scene dark.
TEST_F(KeyboardTest, TheSameCutoffGivesTheSamePictureFromAboveAndFromBelow)
{
    const auto cutoffLine = [this] {
        const std::vector<std::string> light = report(XK_F10);
        return light.size() > 4 ? light[4] : "no spot cutoff line";
    };
    for (int i = 0; i < 43; ++i) press(XK_v, controlKey);
    RgbImage wide, fromAbove, ninety, fromBelow;
    ASSERT_TRUE(waitForRedraw(x, window, wide));
    for (int i = 0; i < 40; ++i) press(XK_c, altKey);
    ASSERT_TRUE(waitForRedraw(x, window, fromAbove));
    EXPECT_EQ(cutoffLine(), "spot cutoff: 100");
    for (int i = 0; i < 5; ++i) press(XK_c, altKey);
    ASSERT_TRUE(waitForRedraw(x, window, ninety));
    EXPECT_EQ(cutoffLine(), "spot cutoff: 90");
    for (int i = 0; i < 5; ++i) press(XK_c, controlKey);
    ASSERT_TRUE(waitForRedraw(x, window, fromBelow));
    EXPECT_EQ(cutoffLine(), "spot cutoff: 100");

    EXPECT_GT(countDifferentPixels(ninety, wide, 8), 1000) << "a 90-degree cone should darken part of the scene";
    EXPECT_EQ(countDifferentPixels(fromAbove, wide, 2), 0);
    EXPECT_EQ(countDifferentPixels(fromBelow, wide, 2), 0);
}

bool near(int observed, float expected) { return std::abs(observed - expected * 255) <= 2; }

TEST_F(KeyboardTest, BackgroundKeysRecolourTheWindowAtOnce)
{
    const struct {
        unsigned modifiers;
        unsigned long key;
        int presses;
        const char* line;
        float r, g, b;
    } rows[] = {
        {shiftKey, XK_g, 1, "Background Color: 0.1, 0, 0, 1", 0.1f, 0, 0},
        {shiftKey, XK_h, 2, "Background Color: 0.1, 0.2, 0, 1", 0.1f, 0.2f, 0},
        {shiftKey, XK_j, 12, "Background Color: 0.1, 0.2, 1, 1", 0.1f, 0.2f, 1},
        {noModifiers, XK_j, 1, "Background Color: 0.1, 0.2, 0.9, 1", 0.1f, 0.2f, 0.9f},
        {noModifiers, XK_g, 2, "Background Color: 0, 0.2, 0.9, 1", 0, 0.2f, 0.9f},
        {controlKey, XK_h, 1, "Background Color: 0, 0.2, 0.9, 1", 0, 0.2f, 0.9f},
        {altKey, XK_h, 1, "Background Color: 0, 0.2, 0.9, 1", 0, 0.2f, 0.9f},
        {noModifiers, XK_h, 3, "Background Color: 0, 0, 0.9, 1", 0, 0, 0.9f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(keyName(row.modifiers, row.key) + " x" + std::to_string(row.presses));
        RgbImage image;
        pressForFrame(row.key, row.modifiers, row.presses, image);
        ASSERT_FALSE(HasFatalFailure());
        // The frame drawn right after the last key.
        const int last = image.width - 1;
        for (const auto& corner : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}}) {
            const Rgb c = pixelAt(image, corner.first, corner.second);
            EXPECT_TRUE(near(c.r, row.r) && near(c.g, row.g) && near(c.b, row.b))
                << "Probe color at (" << corner.first << "," << corner.second << ") Expected: ("
                << row.r * 255 << ", " << row.g * 255 << ", " << row.b * 255 << ") Observed: " << describe(c);
        }
        EXPECT_EQ(report(XK_F8), (std::vector<std::string>{"Background Color ", row.line}));
    }
}

// The front sphere's height in pixels through the window's centre, where the sphere's
// centre (the origin) appears.
int frontSphereHeight(const RgbImage& image)
{
    const int cx = image.width / 2, cy = image.height / 2;
    int top = cy, bottom = cy;
    while (top > 0 && !isBlack(pixelAt(image, cx, top - 1))) --top;
    while (bottom < image.height - 1 && !isBlack(pixelAt(image, cx, bottom + 1))) ++bottom;
    return bottom - top + 1;
}

// The sphere of radius 0.4 seen from the distance, in the 50-degree field of view
// over 500 pixels.
double expectedSphereHeight(double distance)
{
    return 500 * std::tan(std::asin(0.4 / distance)) / std::tan(25 * M_PI / 180);
}

TEST_F(KeyboardTest, PlusAndMinusZoomTheCamera)
{
    const struct {
        unsigned modifiers;
        unsigned long key;
        int presses;
        double distance;
    } rows[] = {
        {noModifiers, XK_plus, 5, 3.5},
        {noModifiers, XK_minus, 10, 4.5},
        {noModifiers, XK_KP_Subtract, 2, 4.7},
        {noModifiers, XK_KP_Add, 2, 4.5},
        // Ctrl with Alt is the plain table, and '-' has no control code.
        {controlKey | altKey, XK_minus, 5, 5},
        {controlKey, XK_minus, 1, 5},
        {altKey, XK_minus, 1, 5},
        // '+' needs Shift, and Shift with Ctrl is the plain table.
        {controlKey, XK_plus, 1, 4.9},
    };
    EXPECT_NEAR(frontSphereHeight(frame), expectedSphereHeight(4), 2);
    RgbImage previous = frame;
    double distance = 4;
    for (const auto& row : rows) {
        SCOPED_TRACE(keyName(row.modifiers, row.key) + " x" + std::to_string(row.presses));
        RgbImage image;
        pressForFrame(row.key, row.modifiers, row.presses, image);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(frontSphereHeight(image), expectedSphereHeight(row.distance), 2);
        if (row.distance == distance) {
            EXPECT_EQ(countDifferentPixels(image, previous, 0), 0) << "the camera moved";
        }
        previous = image;
        distance = row.distance;
    }
}

}  // namespace
