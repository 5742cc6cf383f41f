// F3, F11 and F12 through real X events on the real program: the colour under the
// pointer explained term by term, the readout over the picture, and the setup code,
// checked through standard output, the window's pixels and a capture.
#include "scene_geometry.h"
#include "viewer_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

using MoreKeysTest = ViewerTest;

// F3's account of one pixel, as numbers: bytes of 0 to 255 a channel.
struct Account {
    std::string pixel, surface;
    std::vector<std::string> lines;
    bool clamped = false;  // OpenGL clamped a vertex's colour at 1
    double terms[4][3] = {};  // emission, ambient, diffuse, specular
    double sum[3] = {}, screen[3] = {};
};

bool parseChannels(const std::string& line, const std::string& label, double rgb[3])
{
    if (line.compare(0, label.size(), label) != 0) return false;
    std::istringstream in(line.substr(label.size()));
    char comma;
    return static_cast<bool>(in >> rgb[0] >> comma >> rgb[1] >> comma >> rgb[2]);
}

// Points the pointer at (wx, wy) and presses F3.
::testing::AssertionResult explain(XSession& x, XWindow window, Program& program, int wx, int wy, Account& a)
{
    movePointer(x, window, wx, wy);
    if (!tapKey(x, window, XK_F3)) return ::testing::AssertionFailure() << "no F3 key";
    std::vector<std::string> lines;
    if (!readReport(program, lines)) return ::testing::AssertionFailure() << "no account of the pixel";
    if (lines.size() < 4 || lines[0] != "Colour Under Pointer")
        return ::testing::AssertionFailure() << "an account of " << lines.size() << " lines";
    a.lines = lines;
    a.pixel = lines[1];
    a.surface = lines[2];
    const bool background = a.surface == "surface: background" || a.surface == "surface: readout";
    if (background != (lines.size() == 4))
        return ::testing::AssertionFailure() << "an account of " << lines.size() << " lines over the "
                                             << a.surface;
    const char* const labels[] = {"emission: ", "ambient: ", "diffuse: ", "specular: "};
    bool parsed = true;
    if (!background) {
        for (int t = 0; t < 4; ++t) parsed = parsed && parseChannels(lines[3 + t], labels[t], a.terms[t]);
        parsed = parsed && parseChannels(lines[7], "sum: ", a.sum);
    }
    parsed = parsed && parseChannels(lines[background ? 3 : 8], "on screen: ", a.screen);
    if (!parsed) return ::testing::AssertionFailure() << "an account that does not parse: " << lines[3];
    // In bytes: the colour on screen is whole ones, OpenGL's terms are not.
    for (double* c : {a.terms[0], a.terms[1], a.terms[2], a.terms[3], a.sum, a.screen})
        for (int i = 0; i < 3; ++i) c[i] *= 255;
    for (int i = 0; i < 3; ++i) a.screen[i] = std::round(a.screen[i]);
    a.clamped = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                    return l.rfind("clamped: ", 0) == 0;
                }) != lines.end();
    return ::testing::AssertionSuccess();
}

struct Probe {
    const char* what;
    WindowPoint at;
    const char* surface;
};

TEST_F(MoreKeysTest, F3ExplainsEverySurfaceAndLeavesThePictureAlone)
{
    const Camera camera;
    const WindowPoint rear = project({0, 0, -3}, camera, 500, 500);
    const Probe probes[] = {
        {"the front sphere's centre", {250, 250}, "surface: front sphere"},
        {"the front torus", project({0.75, 0.5, -0.75}, camera, 500, 500), "surface: front torus"},
        {"the front cube", project({0.1, 0.1, 1.2}, camera, 500, 500), "surface: front cube"},
        {"the front cone", project({-1, 0, 0}, camera, 500, 500), "surface: front cone"},
        {"the brass copy", {rear.x - 20, rear.y}, "surface: brass sphere"},
        {"the light marker", findMarker(frame).centre, "surface: light marker"},
        {"the background", {10, 10}, "surface: background"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const int wx = static_cast<int>(p.at.x), wy = static_cast<int>(p.at.y);
        Account a;
        ASSERT_TRUE(explain(x, window, program, wx, wy, a));
        EXPECT_EQ(a.pixel, "pixel: " + std::to_string(wx) + ", " + std::to_string(wy));
        EXPECT_EQ(a.surface, p.surface);
        const Rgb shown = pixelAt(frame, wx, wy);
        const int seen[3] = {shown.r, shown.g, shown.b};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a.screen[i], seen[i], 0.01) << "channel " << i;
            double sum = 0;
            for (const double* term : a.terms) sum += term[i];
            EXPECT_NEAR(a.sum[i], sum, 0.01) << "channel " << i;
            // OpenGL clamps the true sum; a channel that is not saturated shows it,
            // rounded once.
            if (!a.clamped) {
                EXPECT_NEAR(sum, seen[i], 1) << "channel " << i;
            }
        }
    }
    // The passes went to the back buffer only; the frame that F3 asks for is the picture.
    RgbImage after;
    ASSERT_TRUE(paintOverWindow(x, window));
    press(XK_F3);
    std::vector<std::string> lines;
    ASSERT_TRUE(readReport(program, lines));
    ASSERT_TRUE(waitForOwnRedraw(x, window, after));
    EXPECT_EQ(countDifferentPixels(after, frame, 0), 0);
}

// The fixed-function equation at the front sphere's point nearest the camera, term by
// term: a local viewer, the light at (45, 45, 1) with no spot and no attenuation, the
// scene's ambient 0.2, red plastic.
TEST_F(MoreKeysTest, F3AtTheSphereCentreGivesTheLightingEquationsTerms)
{
    const Vec3 eye = sphere(30, 10, 4);
    const Vec3 n = normalized(eye);
    const Vec3 point = 0.4 * n;
    const Vec3 l = normalized(sphere(45, 45, 1) - point);
    const Vec3 h = normalized(l + normalized(eye - point));
    const double diffuse = std::fmax(dot(n, l), 0), specular = std::pow(std::fmax(dot(n, h), 0), 32);
    const double expected[4][3] = {{0, 0, 0},
                                   {0.3 * 0.2, 0, 0},
                                   {0.6 * diffuse, 0, 0},
                                   {0.8 * specular, 0.6 * specular, 0.6 * specular}};
    Account a;
    ASSERT_TRUE(explain(x, window, program, 250, 250, a));
    ASSERT_EQ(a.surface, "surface: front sphere");
    const char* const names[] = {"emission", "ambient", "diffuse", "specular"};
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a.terms[t][i], expected[t][i] * 255, 3) << names[t] << " channel " << i;
}

TEST_F(MoreKeysTest, F3WithOnlyEmissionShowsTheEmissionAsTheScreen)
{
    for (const unsigned long key : {XK_q, XK_w, XK_e, XK_t, XK_y, XK_u, XK_o, XK_p, XK_bracketleft})
        for (int i = 0; i < 10; ++i) press(key);
    for (int i = 0; i < 3; ++i) press(XK_a, shiftKey);
    for (int i = 0; i < 5; ++i) press(XK_s, shiftKey);
    press(XK_d, shiftKey);
    EXPECT_EQ(report(XK_F9), (std::vector<std::string>{"Materials Structure ", "ambient: 0, 0, 0, 1",
                                                       "diffuse: 0, 0, 0, 1", "specular: 0, 0, 0, 1",
                                                       "emission: 0.3, 0.5, 0.1, 1", "shininess: 32"}));
    Account a;
    ASSERT_TRUE(explain(x, window, program, 250, 250, a));
    ASSERT_EQ(a.surface, "surface: front sphere");
    const double emission[3] = {0.3, 0.5, 0.1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.terms[0][i], emission[i] * 255, 1) << "channel " << i;
        EXPECT_NEAR(a.terms[0][i], a.screen[i], 0.51) << "channel " << i;
        for (int t = 1; t < 4; ++t) EXPECT_EQ(a.terms[t][i], 0) << "term " << t << " channel " << i;
    }
}

// F3 pins the point it explains: with the readout hidden the picture stays as it was;
// shown, the readout and the vectors at the point are in the picture and in a capture;
// F3 over the background unpins, leaving the readout's pixels alone. Over the readout
// F3 names it.
TEST_F(MoreKeysTest, F3PinsThePointWhoseVectorsShowWithTheReadout)
{
    Account a;
    ASSERT_TRUE(explain(x, window, program, 250, 250, a));
    EXPECT_NE(std::find_if(a.lines.begin(), a.lines.end(),
                           [](const std::string& l) {
                               return l.rfind("diffuse here: material diffuse 0.6, 0, 0 x light diffuse 1, 1, 1 x N.L ",
                                              0) == 0;
                           }),
              a.lines.end());
    RgbImage after;
    ASSERT_TRUE(waitForRedraw(x, window, after));
    EXPECT_EQ(countDifferentPixels(after, frame, 0), 0);

    RgbImage pinned;
    pressForFrame(XK_F11, noModifiers, pinned);
    int nearPoint = 0;
    for (int py = 225; py < 275; ++py)
        for (int px = 225; px < 275; ++px) {
            const Rgb c = pixelAt(pinned, px, py), b = pixelAt(frame, px, py);
            nearPoint += c.r != b.r || c.g != b.g || c.b != b.b;
        }
    EXPECT_GT(nearPoint, 20) << "no vectors at the pinned point";
    press(XK_F1);
    EXPECT_EQ(report(XK_F7).size(), 2u);
    DecodedFile capture;
    ASSERT_TRUE(decodeWithPillow(program.workingDirectory + "/VarnoltTGA.tga", capture));
    EXPECT_EQ(countDifferentPixels(capture.image, pinned, 0), 0);

    ASSERT_TRUE(explain(x, window, program, 10, 490, a));
    EXPECT_EQ(a.surface, "surface: readout");
    ASSERT_TRUE(explain(x, window, program, 490, 10, a));
    EXPECT_EQ(a.surface, "surface: background");
    RgbImage unpinned, readoutAlone;
    // The readout names the unpinning; a save after it makes the last change the
    // fresh program's below.
    press(XK_F1);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    ASSERT_TRUE(paintOverWindow(x, window));
    press(XK_F7);
    EXPECT_EQ(report(XK_F7).size(), 2u);
    ASSERT_TRUE(waitForOwnRedraw(x, window, unpinned));
    // A fresh program with the readout and the same last change, the save, shows
    // the same pixels.
    restart(options());
    press(XK_F11);
    press(XK_F1);
    EXPECT_EQ(report(XK_F7).size(), 2u);
    ASSERT_TRUE(waitForRedraw(x, window, readoutAlone));
    EXPECT_EQ(countDifferentPixels(unpinned, readoutAlone, 0), 0);
}

// The pinned point's vectors start where the pointer pinned it: F3 there again gives
// the sphere's colour, as the picture without them has it, and the vector's colour
// that covers the pixel on screen apart.
TEST_F(MoreKeysTest, F3AgainAtThePinnedPointReadsTheSurfaceUnderTheVectors)
{
    RgbImage shown;
    pressForFrame(XK_F11, noModifiers, shown);
    Account first, again;
    ASSERT_TRUE(explain(x, window, program, 250, 250, first));
    ASSERT_EQ(first.surface, "surface: front sphere");
    RgbImage pinned;
    ASSERT_TRUE(waitForRedraw(x, window, pinned));
    const Rgb sphere = pixelAt(shown, 250, 250), vector = pixelAt(pinned, 250, 250);
    ASSERT_TRUE(sphere.r != vector.r || sphere.g != vector.g || sphere.b != vector.b) << "no vector at the point";
    const auto covering = [](const Account& a, double rgb[3]) {
        for (const std::string& line : a.lines)
            if (parseChannels(line, "covered on screen by a pinned vector: ", rgb)) {
                for (int i = 0; i < 3; ++i) rgb[i] = std::round(rgb[i] * 255);
                return true;
            }
        return false;
    };
    double seen[3];
    EXPECT_FALSE(covering(first, seen));
    EXPECT_EQ(first.screen[0], sphere.r);
    EXPECT_EQ(first.screen[1], sphere.g);
    EXPECT_EQ(first.screen[2], sphere.b);

    ASSERT_TRUE(explain(x, window, program, 250, 250, again));
    EXPECT_EQ(again.surface, "surface: front sphere");
    EXPECT_EQ(again.screen[0], sphere.r);
    EXPECT_EQ(again.screen[1], sphere.g);
    EXPECT_EQ(again.screen[2], sphere.b);
    ASSERT_TRUE(covering(again, seen));
    EXPECT_EQ(seen[0], vector.r);
    EXPECT_EQ(seen[1], vector.g);
    EXPECT_EQ(seen[2], vector.b);

    // Hidden, the readout takes the vectors with it: nothing covers the pixel.
    RgbImage hidden;
    pressForFrame(XK_F11, noModifiers, hidden);
    ASSERT_TRUE(explain(x, window, program, 250, 250, again));
    EXPECT_FALSE(covering(again, seen));
    EXPECT_EQ(again.screen[0], sphere.r);
}

// The readout's box, at the lower left corner, in its own dark colour.
bool isReadoutBox(Rgb c) { return std::abs(c.r - 26) <= 2 && std::abs(c.g - 26) <= 2 && std::abs(c.b - 31) <= 2; }

// A window 150 pixels high holds only some of the readout's 12 lines at start-up, the
// fewer with the term bars and their legend beside them within half of the window:
// the box drawn, F3's answer and the bars agree on where the readout is.
class SmallWindowTest : public MoreKeysTest {
protected:
    ProgramOptions options() const override
    {
        ProgramOptions o = MoreKeysTest::options();
        o.arguments = {"-geometry", "500x150+50+50"};
        return o;
    }
};

TEST_F(SmallWindowTest, TheReadoutF3AndTheBarsAgreeWhereTheReadoutIs)
{
    ASSERT_EQ(frame.height, 150);
    // Pinned before the readout covers the sphere's centre.
    Account a;
    ASSERT_TRUE(explain(x, window, program, 250, 75, a));
    ASSERT_EQ(a.surface, "surface: front sphere");
    RgbImage pinned;
    pressForFrame(XK_F11, noModifiers, pinned);
    // The box's top row (rows from the top), found along its left edge: below the
    // 4 pixels of margin, with a line or more of text under it.
    int top = pinned.height - 6;
    while (top > 0 && isReadoutBox(pixelAt(pinned, 5, top - 1))) --top;
    EXPECT_GE(top, 4);
    EXPECT_LT(top, pinned.height - 4 - 20);
    // The bars' clamp mark, its 42 rows less 4 of padding at each end and three bars
    // of 6, inside the window; F3 over the bars names the readout. The legend's "1"
    // under the mark, in the mark's colour, starts below those 34 rows.
    const auto isMark = [](Rgb c) { return c.r == 255 && c.g == 60 && c.b == 60; };
    int markTop = -1;
    for (int py = 0; py < pinned.height && markTop < 0; ++py)
        for (int px = 0; px < pinned.width && markTop < 0; ++px)
            if (isMark(pixelAt(pinned, px, py))) markTop = py;
    ASSERT_GE(markTop, 0);
    int mark = 0, markX = -1, markY = -1;
    for (int py = markTop; py < std::min(markTop + 42 - 2 * 4, pinned.height); ++py)
        for (int px = 0; px < pinned.width; ++px)
            if (isMark(pixelAt(pinned, px, py))) {
                ++mark;
                markX = px;
                markY = py;
            }
    EXPECT_EQ(mark, 42 - 2 * 4 - 3 * 6);
    ASSERT_GE(markX, 0);
    ASSERT_TRUE(explain(x, window, program, markX, markY, a));
    EXPECT_EQ(a.surface, "surface: readout");
    // Last, as F3 over the background lets go of the pin, and the bars with it.
    ASSERT_TRUE(explain(x, window, program, 5, top, a));
    EXPECT_EQ(a.surface, "surface: readout");
    ASSERT_TRUE(explain(x, window, program, 5, top - 1, a));
    EXPECT_EQ(a.surface, "surface: background");
}

bool showsReadout(const RgbImage& image) { return isReadoutBox(pixelAt(image, 5, image.height - 6)); }

TEST_F(MoreKeysTest, F11ShowsAndHidesTheReadoutWhichCapturesInclude)
{
    ASSERT_FALSE(showsReadout(frame));
    RgbImage shown, hidden;
    pressForFrame(XK_F11, noModifiers, shown);
    EXPECT_TRUE(showsReadout(shown));
    EXPECT_GT(countDifferentPixels(shown, frame, 2), 10000);

    // A key of each table changes what the readout says, in its headline, the box's
    // upper rows. (A drag, which would prove the key's own frame, is a change the
    // readout would show.)
    const struct {
        unsigned long key;
        unsigned modifiers;
    } keys[] = {{XK_q, noModifiers}, {XK_w, shiftKey}, {XK_c, controlKey}, {XK_x, altKey},
                {XK_Left, noModifiers}, {XK_Left, controlKey}, {XK_F4, altKey}};
    RgbImage before = shown;
    for (const auto& k : keys) {
        SCOPED_TRACE("keysym " + std::to_string(k.key) + " with modifiers " + std::to_string(k.modifiers));
        RgbImage after;
        press(k.key, k.modifiers);
        ASSERT_TRUE(waitForRedraw(x, window, after));
        ASSERT_TRUE(showsReadout(after));
        // The box's top, which the notes below the settings move.
        int top = after.height - 6;
        while (top > 0 && isReadoutBox(pixelAt(after, 5, top - 1))) --top;
        int changed = 0;
        for (int y = top + 4; y < top + 29; ++y)
            for (int px = 10; px < 200; ++px) {
                const Rgb a = pixelAt(after, px, y), b = pixelAt(before, px, y);
                changed += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_GT(changed, 20);
        before = after;
    }

    press(XK_F1);
    EXPECT_EQ(report(XK_F7).size(), 2u);  // F1's handler has returned
    DecodedFile capture;
    ASSERT_TRUE(decodeWithPillow(program.workingDirectory + "/VarnoltTGA.tga", capture));
    EXPECT_TRUE(showsReadout(capture.image));
    // Then the headline says what the save did, and nothing else changes.
    RgbImage onScreen;
    ASSERT_TRUE(waitForChange(x, window, capture.image, onScreen));
    // The headline's band at the box's top, which the lines below it place.
    int top = onScreen.height - 6;
    while (top > 0 && isReadoutBox(pixelAt(onScreen, 5, top - 1))) --top;
    int changed = 0, outside = 0;
    for (int y = 0; y < onScreen.height; ++y)
        for (int px = 0; px < onScreen.width; ++px) {
            const Rgb a = pixelAt(onScreen, px, y), b = pixelAt(capture.image, px, y);
            const bool differs = a.r != b.r || a.g != b.g || a.b != b.b;
            changed += differs;
            outside += differs && (y < top || y >= top + 25 || px >= 300);
        }
    EXPECT_GT(changed, 20);
    EXPECT_EQ(outside, 0);

    press(XK_F11);
    ASSERT_TRUE(waitForRedraw(x, window, hidden));
    EXPECT_FALSE(showsReadout(hidden));
    EXPECT_GT(countDifferentPixels(hidden, onScreen, 2), 10000);
}

// The readout box's height in rows, found along its left edge from the bottom.
int readoutBoxHeight(const RgbImage& image)
{
    int top = image.height - 6;
    while (top > 0 && isReadoutBox(pixelAt(image, 5, top - 1))) --top;
    return image.height - 4 - top;
}

// Where fontconfig finds no font (its configuration names none), one line on standard
// error says so, once, and the readout is set in the toolkit's bitmap font: ink and
// box, with no pixel of the box between the two.
class NoFontTest : public MoreKeysTest {
protected:
    static std::string emptyConfig()
    {
        static const std::string path = [] {
            char name[] = "/tmp/tavrosk-fonts-XXXXXX";
            const int fd = mkstemp(name);
            const std::string text = "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
            if (fd >= 0) {
                EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
                close(fd);
            }
            return std::string(name);
        }();
        return path;
    }
    static void TearDownTestSuite()
    {
        std::remove(emptyConfig().c_str());
        MoreKeysTest::TearDownTestSuite();
    }
    ProgramOptions options() const override
    {
        ProgramOptions o = MoreKeysTest::options();
        o.environment = {"FONTCONFIG_FILE=" + emptyConfig()};
        return o;
    }
};

TEST_F(NoFontTest, TheToolkitsFontStandsInWithOneLine)
{
    RgbImage shown, hidden, again;
    pressForFrame(XK_F11, noModifiers, shown);
    ASSERT_TRUE(showsReadout(shown));
    std::string line;
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: no font found through fontconfig; the readout uses the toolkit's bitmap font");
    int between = 0;
    const int height = readoutBoxHeight(shown);
    for (int y = shown.height - 4 - height; y < shown.height - 4; ++y)
        for (int px = 4; px < 200; ++px) {
            const Rgb c = pixelAt(shown, px, y);
            between += !isReadoutBox(c) && !(c.r == 255 && c.g == 255 && c.b == 255);
        }
    EXPECT_EQ(between, 0);
    // Hidden and shown again, with F3 over it: nothing more on standard error.
    pressForFrame(XK_F11, noModifiers, hidden);
    pressForFrame(XK_F11, noModifiers, again);
    Account a;
    ASSERT_TRUE(explain(x, window, program, 5, again.height - 6, a));
    EXPECT_EQ(a.surface, "surface: readout");
    EXPECT_EQ(pendingStderr(program), "");
}

// The text's size follows the screen's resolution: the X resource Xft.dpi where the
// server's resources give it (as xrdb sets them, on the root window), else the
// screen's size in pixels and millimetres. At 200 dots an inch the readout's box is
// as many times higher as 200 is of the screen's own resolution, within what hinting
// rounds each line; its margins, as everything drawn over the scene, follow the
// resolution over 96 to the nearest quarter: 2, 8 pixels where the screen's own
// (about 100) gives 4.
class ResolutionTest : public MoreKeysTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(x.display, nullptr) << "no X server";
        const int screen = DefaultScreen(x.display);
        screenDpi = DisplayHeight(x.display, screen) * 25.4 / DisplayHeightMM(x.display, screen);
        MoreKeysTest::SetUp();
    }
    // Large enough that the readout set twice as large still covers less than half of
    // the window, and so keeps every line.
    ProgramOptions options() const override
    {
        ProgramOptions o = MoreKeysTest::options();
        o.arguments = {"-geometry", "1600x1000+20+20"};
        return o;
    }
    // The program started again with these resources on the root window, as xrdb sets
    // them. It reads them when it connects, which it has once its window shows; the
    // server keeps none for the tests that follow.
    void restartWithResources(const std::string& resources)
    {
        const Atom manager = XInternAtom(x.display, "RESOURCE_MANAGER", False);
        XChangeProperty(x.display, x.root, manager, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.c_str()), static_cast<int>(resources.size()));
        XSync(x.display, False);
        restart(options());
        XDeleteProperty(x.display, x.root, manager);
        XSync(x.display, False);
    }
    // The readout's box height at the window's lower left, its margins `margin`.
    static int boxHeight(const RgbImage& image, int margin)
    {
        const int top = image.height - 1 - margin, left = margin;
        if (isReadoutBox(pixelAt(image, left - 1, top)) || isReadoutBox(pixelAt(image, left, top + 1)) ||
            !isReadoutBox(pixelAt(image, left, top)))
            return 0;
        int y = top;
        while (y > 0 && isReadoutBox(pixelAt(image, left, y - 1))) --y;
        return top + 1 - y;
    }
    double screenDpi = 0;
};

TEST_F(ResolutionTest, XftDpiElseTheScreensMillimetres)
{
    RgbImage plain, large;
    pressForFrame(XK_F11, noModifiers, plain);
    ASSERT_TRUE(showsReadout(plain));
    restartWithResources("Xft.dpi:\t200\n");
    ASSERT_FALSE(HasFatalFailure());
    pressForFrame(XK_F11, noModifiers, large);
    const int height = boxHeight(large, 8);
    ASSERT_GT(height, 0);
    const double ratio = double(height) / readoutBoxHeight(plain);
    EXPECT_NEAR(ratio, 200 / screenDpi, 0.15) << readoutBoxHeight(plain) << " rows at " << screenDpi
                                              << " dots an inch, " << height << " at 200";
}

// A resolution past the bounds, here 1 dot an inch, is one line on standard error and
// the nearer bound: the readout's box as many times higher as 48 is of the screen's
// own resolution, its margins at half the scale: 2 pixels.
TEST_F(ResolutionTest, AResolutionPastTheBoundsIsTheNearerOneWithALine)
{
    RgbImage plain, small;
    pressForFrame(XK_F11, noModifiers, plain);
    ASSERT_TRUE(showsReadout(plain));
    restartWithResources("Xft.dpi: 1\n");
    ASSERT_FALSE(HasFatalFailure());
    pressForFrame(XK_F11, noModifiers, small);
    std::string line;
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: the X resource Xft.dpi 1 is outside the 48 to 480 dots an inch taken: "
                    "the text is set at 48");
    const int height = boxHeight(small, 2);
    ASSERT_GT(height, 0);
    EXPECT_NEAR(double(height) / readoutBoxHeight(plain), 48 / screenDpi, 0.15)
        << readoutBoxHeight(plain) << " rows at " << screenDpi << " dots an inch, " << height << " at 48";
}

// With the readout hidden again, the picture is exactly that of a program that never
// showed it.
TEST_F(MoreKeysTest, AHiddenReadoutLeavesThePictureAsIfItHadNeverShown)
{
    RgbImage shown, hidden;
    pressForFrame(XK_F11, noModifiers, shown);
    EXPECT_TRUE(showsReadout(shown)) << "F11 showed no readout";
    pressForFrame(XK_F11, noModifiers, hidden);
    EXPECT_EQ(countDifferentPixels(hidden, frame, 0), 0);
}

TEST_F(MoreKeysTest, F12PrintsTheSetupAsOneBlockAndChangesNothing)
{
    press(XK_c, altKey);
    std::vector<std::string> lines;
    press(XK_F12);
    ASSERT_TRUE(readReport(program, lines));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 3), "/* ");
    EXPECT_EQ(lines[1], "{");
    EXPECT_EQ(lines.back(), "}");
    // 178 is drawn as 180.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);"), lines.end());
    RgbImage after;
    ASSERT_TRUE(waitForRedraw(x, window, after));
    EXPECT_EQ(countDifferentPixels(after, frame, 0), 0);
    std::vector<std::string> light = initialLightReport;
    light[4] = "spot cutoff: 178";
    EXPECT_EQ(report(XK_F10), light);
}

}  // namespace

namespace {

using UndoTest = ViewerTest;

// The light's report with the spot cutoff it names.
std::vector<std::string> lightReportWithCutoff(const char* cutoff)
{
    std::vector<std::string> lines = initialLightReport;
    lines[4] = std::string("spot cutoff: ") + cutoff;
    return lines;
}

// Ctrl+z and Ctrl+Shift+z as a person presses them, with Caps Lock off and on. With
// Caps Lock on the toolkit reports Shift for every key, and the program asks the X
// server whether a Shift key is down: as a person does, the redo holds Ctrl and
// Shift until the program has answered.
TEST_F(UndoTest, CtrlZUndoesAndCtrlShiftZRedoesWithOrWithoutCapsLock)
{
    for (const bool caps : {false, true}) {
        SCOPED_TRACE(caps ? "Caps Lock on" : "Caps Lock off");
        ASSERT_TRUE(setCapsLock(x, caps));
        press(XK_c, altKey);
        EXPECT_EQ(report(XK_F10), lightReportWithCutoff("178"));
        press(XK_z, controlKey);
        EXPECT_EQ(report(XK_F10), lightReportWithCutoff("180"));
        ASSERT_TRUE(holdModifiers(x, window, XK_z, controlKey | shiftKey));
        ASSERT_TRUE(tapKeyAlone(x, window, XK_z));
        // With Ctrl and Shift held, F10 is the plain table's report.
        EXPECT_EQ(report(XK_F10), lightReportWithCutoff("178"));
        ASSERT_TRUE(releaseModifiers(x, XK_z, controlKey | shiftKey));
        press(XK_z, controlKey);
        EXPECT_EQ(report(XK_F10), initialLightReport);
        // Nothing more to undo: the key changes nothing.
        press(XK_z, controlKey);
        EXPECT_EQ(allReports(), initialReports);
    }
    ASSERT_TRUE(setCapsLock(x, false));
}

// A drag of many motion events is one step: one Ctrl+z brings the first picture back.
TEST_F(UndoTest, AWholeDragIsOneStep)
{
    movePointer(x, window, 150, 250);
    buttonDown(x, 1);
    for (int wx = 155; wx <= 250; wx += 5) movePointer(x, window, wx, 250 - (wx - 150) / 5);
    buttonUp(x, 1);
    RgbImage dragged, back;
    ASSERT_TRUE(waitForChange(x, window, frame, dragged));
    settle();
    ASSERT_TRUE(waitForRedraw(x, window, dragged));
    press(XK_z, controlKey);
    ASSERT_TRUE(waitForPicture(x, window, frame, back)) << "Ctrl+z did not undo the whole drag";
    press(XK_z, controlKey | shiftKey);
    ASSERT_TRUE(waitForChange(x, window, frame, back));
    settle();
    ASSERT_TRUE(waitForRedraw(x, window, back));
    EXPECT_EQ(countDifferentPixels(back, dragged, 2), 0) << "Ctrl+Shift+z did not redo the drag";
}

// F6 throws away the edits since F5; Ctrl+z brings them back, the window's size with
// them, and a menu choice is a step too.
TEST_F(UndoTest, AReloadAndAMenuChoiceAreUndone)
{
    press(XK_F5);
    press(XK_q, shiftKey);
    RgbImage resized;
    ASSERT_TRUE(resizeWindow(x, window, 600, 400, resized));
    std::vector<std::string> edited = initialMaterialReport;
    edited[1] = "ambient: 0.4, 0, 0, 1";
    EXPECT_EQ(report(XK_F9), edited);
    press(XK_F6);
    EXPECT_EQ(report(XK_F9), initialMaterialReport);
    RgbImage image;
    ASSERT_TRUE(waitForRedraw(x, window, image));
    EXPECT_EQ(image.width, 500);
    press(XK_z, controlKey);
    EXPECT_EQ(report(XK_F9), edited);
    // The report shows the undo done; the window follows as the X server resizes it.
    WindowGeometry g;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (windowGeometry(x, window, g) && g.width != 600 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(g.width, 600);
    EXPECT_EQ(g.height, 400);

    chooseFromMenu(menuBrass);  // Set Material to Brass
    std::vector<std::string> lines = report(XK_F9);
    EXPECT_EQ(lines[1], "ambient: 0.33, 0.22, 0.03, 1");
    press(XK_z, controlKey);
    EXPECT_EQ(report(XK_F9), edited);
}

}  // namespace
