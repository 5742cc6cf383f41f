// The setup file's text: what F5 writes, what F6 and the command line accept, and
// the one-line message for everything they refuse.
#include "core/numbers/number_text.h"
#include "viewer_test.h"

#include "core/explain/pixel_terms.h"
#include "core/model/parameters.h"
#include "core/text/report.h"
#include "core/setup/setup_file.h"

#include "image/capture_checks.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string header = std::string(setupHeader) + "\n";

// Byte for byte: the record has no padding, so a negative zero differs from zero.
bool sameSetup(const ViewerState& a, const ViewerState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gathers what one parse gives, so a test can hold it in a const and compare two of them. After a
// refusal setup is all zero bytes, because a refused parse leaves its output as it found it and
// parse() clears it beforehand.
struct Parsed {
    bool ok;
    ViewerState setup;
    std::string message;
};

// Parses text over the start-up setup at 500 by 500.
Parsed parse(const std::string& text)
{
    Parsed p;
    // Clears the record before the call, so that a refused parse hands back known bytes. Copying
    // or comparing the result would otherwise read memory that was never written.
    std::memset(&p.setup, 0, sizeof p.setup);
    // Lines the text leaves out take their values from startupState. The file name serves only as
    // the start of a refusal's message; nothing is opened here.
    p.ok = parseSetup(text.data(), text.size(), setupFileName, startupState, p.setup, p.message);
    return p;
}

using SetupTextTest = ViewerTest;

TEST_F(SetupTextTest, TheStartupStateWithTheReportsWords)
{
    EXPECT_EQ(formatSetup(startupState),
              "tavrosk setup 6\n"
              "material ambient: 0.3, 0, 0, 1\n"
              "material diffuse: 0.6, 0, 0, 1\n"
              "material specular: 0.8, 0.6, 0.6, 1\n"
              "material emission: 0, 0, 0, 1\n"
              "material shininess: 32\n"
              "light ambient: 0, 0, 0, 1\n"
              "light diffuse: 1, 1, 1, 1\n"
              "light specular: 1, 1, 1, 1\n"
              "light spot cutoff: 180\n"
              "light spot exponent: 0\n"
              "light spot attenuation: 1, 0, 0\n"
              "light azimuth: 45\n"
              "light elevation: 45\n"
              "light distance: 1\n"
              "light spot azimuth: 225\n"
              "light spot elevation: -45\n"
              "light type: positional\n"
              "scene ambient color: 0.2, 0.2, 0.2, 1\n"
              "light model local viewer: on\n"
              "light model two-sided: on\n"
              "background color: 0, 0, 0, 1\n"
              "camera azimuth: 30\n"
              "camera elevation: 10\n"
              "camera distance: 4\n"
              "shade model: smooth\n"
              "window size: 500, 500\n"
              "view: vertices\n"
              "mesh and normals: off\n"
              "mesh detail: 1\n"
              "floor: off\n"
              "floor material: grey\n"
              "spot edge: on\n"
              "readout: hidden\n"
              "readout corner: bottom left\n"
              "text size: 1\n"
              "text for a projector: off\n"
              "full account of the pixel: off\n"
              "light spot aim: kept\n"
              "pinned point: none\n"
              "brass copy: on\n"
              "caption:\n");
}

// The view, the mesh and the floor came with version 3: a version-2 file, written
// while the picture was always lit at the vertices, reads with them as at start-up,
// whatever the state it is read over.
TEST_F(SetupTextTest, AVersion2FileKeepsTheViewAsAtStartUp)
{
    // The next four values all differ from the start-up ones (vertices, 0, 0, 0). A parser that
    // merely copied the base for lines an old file lacks would therefore fail the checks below.
    ViewerState base = startupState;
    base.lightingView = LightingView::split;
    base.meshShown = 1;
    base.meshDetail = 2;
    base.floorShown = 1;
    ViewerState setup{};
    std::string message;
    // The camera line shows that the body is read at all, since the four checks on the newer
    // values would also pass on a record that was simply left at its start-up values.
    const char* old = "tavrosk setup 2\ncamera elevation: 45\n";
    ASSERT_TRUE(parseSetup(old, std::strlen(old), "old.txt", base, setup, message))
        << message;
    EXPECT_EQ(setup.cameraPhi, 45);
    EXPECT_EQ(setup.lightingView, LightingView::vertices);
    EXPECT_EQ(setup.meshShown, 0);
    // Mesh detail is kept as an exponent of two, so the start-up word 1 is 2 to the power 0,
    // stored as 0.
    EXPECT_EQ(setup.meshDetail, 0);
    EXPECT_EQ(setup.floorShown, 0);
    // The same four values set by name under version 3, the first version to know them. Each one
    // differs from start-up, so a line that was accepted but ignored would show.
    const char* text = "tavrosk setup 3\nview: difference\nmesh and normals: on\nmesh detail: 1/8\nfloor: on\n";
    ASSERT_TRUE(parseSetup(text, std::strlen(text), "new.txt", startupState, setup, message)) << message;
    EXPECT_EQ(setup.lightingView, LightingView::difference);
    EXPECT_EQ(setup.meshShown, 1);
    // The word 1/8 is 2 to the power -3.
    EXPECT_EQ(setup.meshDetail, -3);
    EXPECT_EQ(setup.floorShown, 1);
}

// A random float in lo to hi: mostly plain values, sometimes the bounds themselves,
// the neighbours of a step's residue, a tiny or a negative zero.
float randomFloat(std::mt19937& rng, float lo, float hi)
{
    // Draws 0 to 4 pick the special values and 5 to 7 fall to the default, so three draws in eight
    // are uniform. Whatever is returned must lie within lo to hi, because the round-trip test
    // expects the parser to take it.
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
    case 0:
        return lo;
    case 1:
        return hi;
    case 2:
        // With lo at 0 this is 2 to the power -26, about 1.49e-08, which has to be written with an
        // exponent. For another lo it is the float just above it, where one digit too few in the
        // text would read back as the bound itself.
        return lo == 0 ? std::ldexp(1.0f, -26) : std::nextafter(lo, hi);
    case 3:
        // The smallest positive float, about 1.4e-45, tests the far end of the format. For another
        // lo the value is the float just below hi.
        return lo == 0 ? std::numeric_limits<float>::denorm_min() : std::nextafter(hi, lo);
    case 4:
        // A negative zero passes a lower limit of 0, since the two compare equal, yet it differs
        // in its sign bit. The text must therefore keep "-0" for sameSetup to hold.
        return lo == 0 ? -0.0f : lo;
    default:
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    }
}

// Angles are stored as doubles, so they need more digits in the text than the float values do.
// Half of the draws are uniform, a quarter are whole degrees and a quarter are tiny.
double randomAngle(std::mt19937& rng, double lo, double hi)
{
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0:
        // Gives odd whole degrees from -359 to 361 and then clamps them, so narrow ranges often
        // land on a bound. For example, a draw of 135 becomes 271, which an elevation limited to
        // -90 to 90 turns into 90.
        return std::clamp(std::uniform_int_distribution<int>(-180, 180)(rng) * 2.0 + 1, lo, hi);
    case 1:
        // Scaling shrinks the angle towards 0 but keeps its many digits, so 360 becomes 0.000036.
        // The result stays within the limits because the angle ranges include 0.
        return std::uniform_real_distribution<double>(lo, hi)(rng) * 1e-7;
    default:
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }
}

// Nothing pinned, or a point where a ray from somewhere around a surface towards its
// centre meets it (the torus's ray may pass through its hole: nothing pinned then).
void randomPin(std::mt19937& rng, ViewerState& s)
{
    // A draw of 0 leaves the state without a pin, and the numbers from 1 to brassFloor are the
    // surfaces a point can be pinned on.
    const int surface = std::uniform_int_distribution<int>(0, static_cast<int>(Surface::brassFloor))(rng);
    if (surface == 0) return;
    const Surface pinned = static_cast<Surface>(surface);
    // The pose comes from the state as filled so far. The light's values must be drawn before
    // this, since the marker's pose depends on them and a pin made too early would keep a normal
    // that the finished light does not give.
    const Pose pose = surfacePose(pinned, s);
    std::uniform_real_distribution<double> around(-1, 1);
    // The ray starts up to 3 away from the surface's centre on each axis and is aimed at that
    // centre, so the points found are spread around the surface.
    const Vector from = pose.offset + Vector{3 * around(rng), 3 * around(rng), 3 * around(rng)};
    const SurfaceHit hit = intersectShape(surfaceShape(pinned), pose, from, normalized(pose.offset - from));
    // The hit is pinned through pinPoint and not by setting members here, so that flag, surface,
    // point and normal are filled in together. A miss leaves the state unpinned.
    if (hit.hit) pinPoint(s, pinned, hit.point);
}

// A caption of up to its most characters, from letters of one to four bytes, commas
// and spaces between them (none at either end, where the reader takes spaces away).
std::string randomCaption(std::mt19937& rng)
{
    const char* const pieces[] = {"a", "Z", "7", ",", " ", "\xc3\xa9", "\xe2\x80\x94", "\xf0\x9f\x94\xa6", ":", "\t"};
    const int length = static_cast<int>(rng() % (captionLength + 1));
    std::string text;
    for (int i = 0; i < length; ++i) {
        const bool end = i == 0 || i == length - 1;
        text += pieces[rng() % (end ? 4 : 10)];
        if (end && (text.back() == ' ' || text.back() == ',')) text.back() = 'x';
    }
    return text;
}

// Every value of every parameter anywhere within its limits, the angles that wrap
// too.
ViewerState randomSetup(std::mt19937& rng)
{
    ViewerState s = startupState;
    const ParameterTable table = parameterTable();
    for (std::size_t r = 0; r < table.count; ++r) {
        const Parameter& p = table.rows[r];
        for (int i = 0; i < p.count; ++i) {
            switch (p.kind) {
            case ParameterKind::colour:
            case ParameterKind::value:
                parameterFloats(s, p)[i] = randomFloat(rng, p.min, p.max);
                break;
            case ParameterKind::angle:
                parameterDoubles(s, p)[i] =
                    randomAngle(rng, p.min, p.max);
                break;
            case ParameterKind::shadeModel:
                s.shadeModel = rng() % 2 ? ShadeModel::flat : ShadeModel::smooth;
                break;
            case ParameterKind::onOff:
                parameterInts(s, p)[i] = rng() % 2;
                break;
            case ParameterKind::lightType:
                parameterFloats(s, p)[i] = static_cast<float>(rng() % 2);
                break;
            case ParameterKind::windowSize:
            case ParameterKind::words:
                parameterInts(s, p)[i] =
                    std::uniform_int_distribution<int>(static_cast<int>(p.min), static_cast<int>(p.max))(rng);
                break;
            case ParameterKind::pinnedPoint:
                if (i == 0) randomPin(rng, s);
                break;
            case ParameterKind::text:
                setCaption(s, randomCaption(rng));
                break;
            }
        }
    }
    return s;
}

// The state as a setup writes it: a negative zero is written, and read back, as 0.
ViewerState positiveZeros(ViewerState s)
{
    const ParameterTable table = parameterTable();
    for (std::size_t r = 0; r < table.count; ++r) {
        const Parameter& p = table.rows[r];
        for (int i = 0; i < p.count; ++i) {
            if (p.kind == ParameterKind::colour || p.kind == ParameterKind::value)
                parameterFloats(s, p)[i] = parameterFloats(s, p)[i] == 0 ? 0.0f : parameterFloats(s, p)[i];
            else if (p.kind == ParameterKind::angle)
                parameterDoubles(s, p)[i] = parameterDoubles(s, p)[i] == 0 ? 0.0 : parameterDoubles(s, p)[i];
        }
    }
    return s;
}

TEST_F(SetupTextTest, EveryValueReadsBackToTheSameBits)
{
    std::mt19937 rng(20261222u);
    for (int i = 0; i < 2000; ++i) {
        const ViewerState saved = randomSetup(rng);
        const std::string text = formatSetup(saved);
        const Parsed p = parse(text);
        ASSERT_TRUE(p.ok) << p.message << "\n" << text;
        ASSERT_TRUE(sameSetup(p.setup, positiveZeros(saved))) << text;
    }
}

// A setup holds the light's angles, not its position: the record's position keeps
// the start-up value, and F10 places the light from the angles.
TEST_F(SetupTextTest, ASetupPlacesTheLightByItsAngles)
{
    // Distance 2 at azimuth 90 and elevation 0 puts the light on the z axis: x is 2 cos 90, y is 2
    // sin 0 and z is 2 sin 90, giving about 0, 0, 2.
    const Parsed p = parse(header + "light azimuth: 90\nlight elevation: 0\nlight distance: 2\n");
    ASSERT_TRUE(p.ok) << p.message;
    EXPECT_EQ(std::memcmp(p.setup.light0.position, startupState.light0.position, sizeof p.setup.light0.position), 0);
    // writeLight is given only a stream, so the parsed setup has to become the current state
    // before the light is written.
    viewer = p.setup;
    std::ostringstream light;
    writeLight(light);
    // In doubles the cosine of 90 degrees is about 6e-17 and not 0, so x is written as a tiny
    // number. The expected text is worked out with the same formula for that reason instead of
    // being spelled "0".
    EXPECT_NE(light.str().find("\nposition: " + formatValue(static_cast<float>(std::cos(90 * degreesToRadians) * 2)) +
                               ", 0, 2, 1\n"),
              std::string::npos)
        << light.str();
}

// The text after the first line, and the line the file must then hold when written
// again.
struct Accepted {
    // Follows the header line, and may lack a line end to show that the last line of a file needs
    // none.
    const char* text;
    // Ends with its newline, so that a longer value cannot match by its beginning: "1000" followed
    // by more digits would not pass.
    const char* line;
};

TEST_F(SetupTextTest, WhatAPersonMayWrite)
{
    const Accepted cases[] = {
        {"material shininess: 1e3\n", "material shininess: 1000\n"},
        {"material shininess:1000", "material shininess: 1000\n"},
        {"  material shininess :\t+50   # a comment after the value\n", "material shininess: 50\n"},
        {"background color: .5,1.,0 ,1\n", "background color: 0.5, 1, 0, 1\n"},
        {"background color: 1e-50, -0, 0.00000000000000000000000000000000000000000000001, 1E0\n",
         "background color: 0, 0, 0, 1\n"},
        {"background color: -0, 0, -0.0e-7, 1\n", "background color: 0, 0, 0, 1\n"},
        {"light spot exponent: -0\n", "light spot exponent: 0\n"},
        {"camera azimuth: -0\n", "camera azimuth: 0\n"},
        {"material ambient: 0.000000014901161193847656, 0, 0, 1\n",
         "material ambient: 1.4901161e-08, 0, 0, 1\n"},
        {"camera azimuth: -360\n", "camera azimuth: -360\n"},
        {"camera azimuth: 0.1\n", "camera azimuth: 0.1\n"},
        {"camera azimuth: 3.6e2\n", "camera azimuth: 360\n"},
        {"camera elevation: -90\n", "camera elevation: -90\n"},
        {"light distance: 0.1\n", "light distance: 0.1\n"},
        {"camera distance: 20.0000000\n", "camera distance: 20\n"},
        {"light spot elevation: -45\n", "light spot elevation: -45\n"},
        {"shade model: flat\n", "shade model: flat\n"},
        {"light type: directional\n", "light type: directional\n"},
        {"light type:positional  # w = 1\n", "light type: positional\n"},
        {"light model local viewer:\toff\n", "light model local viewer: off\n"},
        {"light model two-sided: off\r\n", "light model two-sided: off\n"},
        {"window size: 1, 16384\n", "window size: 1, 16384\n"},
        {"window size: 5e2, 0640.0\n", "window size: 500, 640\n"},
        {"# Einstellung f\xc3\xbcr \xc3\x9c" "bung 3 \xe2\x80\x94 \xf0\x9f\x94\xa6\n\n\t\n"
         "light spot cutoff: 45\r\n",
         "light spot cutoff: 45\n"},
    };
    for (const Accepted& c : cases) {
        const Parsed p = parse(header + c.text);
        ASSERT_TRUE(p.ok) << c.text << ": " << p.message;
        const std::string written = formatSetup(p.setup);
        EXPECT_NE(written.find(std::string("\n") + c.line), std::string::npos)
            << c.text << " gave\n" << written;
    }
}

TEST_F(SetupTextTest, MissingNamesKeepTheirStartupValuesAndAnyOrderDoes)
{
    ViewerState base = startupState;
    base.currentMaterial.shininess = 77;  // what the start-up value is, here
    const std::string text = "\xef\xbb\xbftavrosk setup 1\r\n"
                             "window size: 640, 480\r\n"
                             "# the camera, from above\r\n"
                             "camera elevation: -60\r\n"
                             "material diffuse: 0, 0, 1, 1";
    ViewerState setup;
    std::string message;
    ASSERT_TRUE(parseSetup(text.data(), text.size(), "class.txt", base, setup, message)) << message;
    ViewerState expected = base;
    expected.windowWidth = 640;
    expected.windowHeight = 480;
    expected.cameraPhi = -60;
    const float blue[4] = {0, 0, 1, 1};
    std::memcpy(expected.currentMaterial.diffuse, blue, sizeof blue);
    // A file older than version 5 gives back the picture of its time: the floors in
    // their copy's material, no spot's edge.
    expected.floorMaterial = FloorMaterial::copy;
    expected.spotEdgeShown = 0;
    EXPECT_TRUE(sameSetup(setup, expected)) << formatSetup(setup);

    ASSERT_TRUE(parseSetup(header.data(), header.size(), "class.txt", base, setup, message));
    EXPECT_TRUE(sameSetup(setup, base));
}

// Version 1 had neither the light model nor the light's type: such a file reads as
// it always did, those three at their start-up values whatever the base holds, and
// the same lines under version 2 set them.
TEST_F(SetupTextTest, AVersion1FileReadsWithTheLightModelAsAtStartUp)
{
    ViewerState base = startupState;
    base.localViewer = 0;
    base.twoSidedLighting = 0;
    base.light0.position[3] = 0;
    const std::string body = "material shininess: 64\ncamera distance: 3\n";
    const struct {
        std::string text;
        int localViewer, twoSided;
        float w;
    } cases[] = {
        {"tavrosk setup 1\n" + body, 1, 1, 1},
        {"tavrosk setup 2\n" + body, 0, 0, 0},
        {"tavrosk setup 2\n" + body + "light type: positional\nlight model local viewer: on\n", 1, 0, 1},
        {"tavrosk setup 2\nlight model two-sided: on\n" + body, 0, 1, 0},
    };
    for (const auto& c : cases) {
        ViewerState setup;
        std::string message;
        ASSERT_TRUE(parseSetup(c.text.data(), c.text.size(), "class.txt", base, setup, message)) << message;
        ViewerState expected = base;
        expected.currentMaterial.shininess = 64;
        expected.cameraDistance = 3;
        expected.localViewer = c.localViewer;
        expected.twoSidedLighting = c.twoSided;
        expected.light0.position[3] = c.w;
        expected.floorMaterial = FloorMaterial::copy;
        expected.spotEdgeShown = 0;
        EXPECT_TRUE(sameSetup(setup, expected)) << c.text << "gave\n" << formatSetup(setup);
    }
}

// The colour lines, and where each keeps its colour.
const struct {
    const char* name;
    // Returns the first of the four floats inside the state it is given, so the same row can alter
    // the base and the expected record. A lambda fits this plain pointer because it captures
    // nothing.
    float* (*colour)(ViewerState&);
} colourLines[] = {
    {"material ambient", [](ViewerState& s) { return s.currentMaterial.ambient; }},
    {"material diffuse", [](ViewerState& s) { return s.currentMaterial.diffuse; }},
    {"material specular", [](ViewerState& s) { return s.currentMaterial.specular; }},
    {"material emission", [](ViewerState& s) { return s.currentMaterial.emission; }},
    {"light ambient", [](ViewerState& s) { return s.light0.ambient; }},
    {"light diffuse", [](ViewerState& s) { return s.light0.diffuse; }},
    {"light specular", [](ViewerState& s) { return s.light0.specular; }},
    {"scene ambient color", [](ViewerState& s) { return s.sceneAmbient; }},
    {"background color", [](ViewerState& s) { return s.backgroundColor; }},
};

// A person writes a colour as red, green and blue: its alpha is then 1, whatever the
// base held, and F5 writes all four again.
TEST_F(SetupTextTest, AColourOfThreeValuesHasAlpha1)
{
    for (const auto& line : colourLines) {
        ViewerState base = startupState;
        // An alpha of 0.5 differs from the 1 that three values imply, so an alpha left over from
        // the base would show.
        line.colour(base)[3] = 0.5f;
        const std::string text = header + line.name + ": 0.25, 0.5, 0.75\n";
        ViewerState setup;
        std::string message;
        ASSERT_TRUE(parseSetup(text.data(), text.size(), "class.txt", base, setup, message)) << message;
        ViewerState expected = base;
        // These fractions are exact in binary, so neither the comparison of bytes nor the written
        // text depends on rounding.
        const float colour[4] = {0.25f, 0.5f, 0.75f, 1};
        std::memcpy(line.colour(expected), colour, sizeof colour);
        EXPECT_TRUE(sameSetup(setup, expected)) << text << "gave\n" << formatSetup(setup);
        EXPECT_NE(formatSetup(setup).find(std::string("\n") + line.name + ": 0.25, 0.5, 0.75, 1\n"), std::string::npos)
            << formatSetup(setup);
    }
}

// One line as a person types it, read onto a state: the values it names, or the
// state as it was and the reason alone, without a file's name or line number.
TEST_F(SetupTextTest, OneLineIsReadOntoAStateOrRefusedWithItsReason)
{
    ViewerState base = startupState;
    // As with a file, a colour of three values must set alpha to 1. This 0.5 makes that visible,
    // and in the refused cases it must still be there afterwards.
    base.currentMaterial.diffuse[3] = 0.5f;
    {
        // The four lines in this block are read onto the same state one after another, so the last
        // comparison shows that each line keeps what the earlier ones set.
        ViewerState state = base;
        std::string reason;
        ASSERT_TRUE(readSetupLine("material diffuse: 0.6, 0, 0.2", state, reason)) << reason;
        ViewerState expected = base;
        const float diffuse[4] = {0.6f, 0, 0.2f, 1};
        std::memcpy(expected.currentMaterial.diffuse, diffuse, sizeof diffuse);
        EXPECT_TRUE(sameSetup(state, expected)) << formatSetup(state);

        // Blanks are allowed before the name, around the colon and after the value, just as in a
        // file.
        ASSERT_TRUE(readSetupLine("\tcamera elevation : -60 ", state, reason)) << reason;
        ASSERT_TRUE(readSetupLine("window size: 640,480", state, reason)) << reason;
        ASSERT_TRUE(readSetupLine("shade model: flat", state, reason)) << reason;
        expected.cameraPhi = -60;
        expected.windowWidth = 640;
        expected.windowHeight = 480;
        expected.shadeModel = ShadeModel::flat;
        EXPECT_TRUE(sameSetup(state, expected)) << formatSetup(state);
    }
    // An empty line is an error here although a file may hold blank ones. The last row passes the
    // limit by the length of its name and colon, because the limit counts the whole line and not
    // just the value.
    const struct {
        std::string line;
        const char* reason;
    } refused[] = {
        {"", "expected \"name: values\""},
        {"material diffuse 0.6, 0, 0", "expected \"name: values\""},
        {"diffuse: 0.6, 0, 0", "unknown name \"diffuse\""},
        {"material diffuse: 0.6, 0",
         "material diffuse takes 4 values (red, green, blue, alpha; alpha may be left out), not 2"},
        // The first value read must not stay when a later one is refused.
        {"material diffuse: 0.1, 2, 0", "material diffuse 2 is outside 0 to 1"},
        {"window size: 640, 480.5", "window size 480.5 is not a whole number"},
        {"light type: spot", "light type \"spot\" is neither positional nor directional"},
        // A comment belongs to a file; a line end is no part of the line.
        {"material shininess: 32 # shiny", "material shininess: \"32 # shiny\" is not a decimal number"},
        {"material shininess: 32\n", "the line holds bytes that are not text"},
        {"material shininess: \xff", "the line holds bytes that are not text"},
        {"material shininess: " + std::string(setupLineLimit, '1'), "the line is longer than 4 KiB"},
    };
    for (const auto& c : refused) {
        // A fresh copy for each case, so that a value stored before the refusal, such as the 0.1
        // in the colour row, is found by the comparison below.
        ViewerState state = base;
        std::string reason;
        EXPECT_FALSE(readSetupLine(c.line, state, reason)) << c.line;
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(sameSetup(state, base)) << c.line;
    }
}

// The pinned point: a surface and a point on it, its normal the surface's own there
// (worked out here from where each surface stands), or none.
TEST_F(SetupTextTest, APinnedPointIsASurfaceAndAPointOnIt)
{
    const double root = std::sqrt(0.5);
    const struct {
        const char* line;
        Surface surface;
        Vector point, normal;
        const char* written;
    } accepted[] = {
        // The sphere of radius 0.4 about the origin (the second point within 1e-7 of it).
        {"front sphere, 0, 0, 0.4", Surface::frontSphere, {0, 0, 0.4}, {0, 0, 1}, "front sphere, 0, 0, 0.4"},
        {"front sphere , 0.2, 0.2, 0.2828427", Surface::frontSphere, {0.2, 0.2, 0.2828427}, {0.5, 0.5, root},
         "front sphere, 0.2, 0.2, 0.2828427"},
        // Within 0.05 of the surface, as F3 finds a point at a coarse mesh's silhouette.
        {"front sphere, 0, 0, 0.45", Surface::frontSphere, {0, 0, 0.45}, {0, 0, 1}, "front sphere, 0, 0, 0.45"},
        // The brass cube's top, 0.25 above its centre at 0, 0, 1 - 3.
        {"brass cube, 0, 0.25, -2", Surface::brassCube, {0, 0.25, -2}, {0, 1, 0}, "brass cube, 0, 0.25, -2"},
        {"front floor, 1e0, -0.65, -1.4", Surface::frontFloor, {1, -0.65, -1.4}, {0, 1, 0},
         "front floor, 1, -0.65, -1.4"},
        // The marker at the start: its base, 0.05 across, at the light's place, 1 from
        // the origin at 45 and 45 degrees; the base faces along the spot, towards the
        // origin.
        {"light marker, 0.5, 0.7071068, 0.5", Surface::lightMarker, {0.5, 0.7071068, 0.5}, {-0.5, -root, -0.5},
         "light marker, 0.5, 0.7071068, 0.5"},
    };
    for (const auto& c : accepted) {
        ViewerState state = startupState;
        std::string reason;
        ASSERT_TRUE(readSetupLine(std::string("pinned point: ") + c.line, state, reason)) << c.line << ": " << reason;
        EXPECT_EQ(state.pinned, 1);
        EXPECT_EQ(state.pinnedSurface, c.surface) << c.line;
        EXPECT_TRUE(state.pinnedPoint.x == c.point.x && state.pinnedPoint.y == c.point.y &&
                    state.pinnedPoint.z == c.point.z)
            << c.line;
        EXPECT_NEAR(state.pinnedNormal.x, c.normal.x, 1e-7) << c.line;
        EXPECT_NEAR(state.pinnedNormal.y, c.normal.y, 1e-7) << c.line;
        EXPECT_NEAR(state.pinnedNormal.z, c.normal.z, 1e-7) << c.line;
        EXPECT_NE(formatSetup(state).find(std::string("\npinned point: ") + c.written + "\n"), std::string::npos)
            << formatSetup(state);
        // "none" lets go of it: the state is the start-up one again, bit for bit.
        ASSERT_TRUE(readSetupLine("pinned point: none", state, reason)) << reason;
        EXPECT_TRUE(sameSetup(state, startupState)) << c.line;
    }

    const std::string surfaces = "front sphere, front torus, front cube, front cone, brass sphere, brass torus, "
                                 "brass cube, brass cone, light marker, front floor or brass floor";
    const struct {
        const char* line;
        std::string reason;
    } refused[] = {
        {"front ball, 0, 0, 0.4", "pinned point \"front ball\" is none of " + surfaces},
        {"background, 0, 0, 0", "pinned point \"background\" is none of " + surfaces},
        {"readout, 0, 0, 0", "pinned point \"readout\" is none of " + surfaces},
        {"Front Sphere, 0, 0, 0.4", "pinned point \"Front Sphere\" is none of " + surfaces},
        {"", "pinned point takes none or 4 values (surface, x, y, z), not 0"},
        {"front sphere, 0, 0.4", "pinned point takes none or 4 values (surface, x, y, z), not 3"},
        {"front sphere, 0, 0, 0.4, 0, 0, 1", "pinned point takes none or 4 values (surface, x, y, z), not 7"},
        {"none, 0, 0, 0", "pinned point \"none\" is none of " + surfaces},
        {"front sphere, 0, 0, x", "pinned point: \"x\" is not a decimal number"},
        {"front sphere, nan, 0, 0.4", "pinned point: \"nan\" is not a decimal number"},
        {"front sphere, 0, 0, 1e400", "pinned point 1e400 is not a finite number"},
        {"front sphere, 0, 0, 0.46", "pinned point 0, 0, 0.46 lies 0.06 off the front sphere, farther than 0.05"},
        // In the digits that tell it from the reach.
        {"front sphere, 0, 0.4500001, 0",
         "pinned point 0, 0.4500001, 0 lies 0.0500001 off the front sphere, farther than 0.05"},
        {"front sphere, 0, 0, -0.450000000004",
         "pinned point 0, 0, -0.450000000004 lies 0.050000000004 off the front sphere, farther than 0.05"},
        {"front sphere, 0, 0, 0", "pinned point 0, 0, 0 lies 0.4 off the front sphere, farther than 0.05"},
        {"brass cube, 0, 1.25, -2", "pinned point 0, 1.25, -2 lies 1 off the brass cube, farther than 0.05"},
        {"front floor, 2, -0.65, 0", "pinned point 2, -0.65, 0 lies 0.5 off the front floor, farther than 0.05"},
        // The marker goes no farther than the light's 20 and its own 0.2 from the origin.
        {"light marker, 0, 30, 0",
         "pinned point 0, 30, 0 is farther from the origin than the light marker goes (20.25)"},
        {"light marker, 1e300, 0, 0",
         "pinned point 1e300, 0, 0 is farther from the origin than the light marker goes (20.25)"},
    };
    for (const auto& c : refused) {
        ViewerState state = startupState;
        std::string reason;
        EXPECT_FALSE(readSetupLine(std::string("pinned point: ") + c.line, state, reason)) << c.line;
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(sameSetup(state, startupState)) << c.line;
    }
}

// The light marker moves with the light and leaves a point pinned on it where it was:
// such a point is taken anywhere, and its normal follows the marker where the whole
// file places the light, whichever line comes first. An older file pins nothing.
TEST_F(SetupTextTest, APointOnTheMarkerFollowsTheFilesLight)
{
    // Lies near the light's start-up place at 0.5, 0.7071068, 0.5, but is far from where the next
    // lines put the light.
    const std::string pin = "pinned point: light marker, 0.5, 0.7, 0.5\n";
    const std::string light = "light azimuth: 90\nlight spot elevation: -60\n";
    // In the first text the pin comes before the lines that move the light, so a normal worked out
    // as soon as the pin's line is read would use the start-up light and the two records would
    // differ.
    const Parsed first = parse(header + pin + light), last = parse(header + light + pin);
    ASSERT_TRUE(first.ok) << first.message;
    ASSERT_TRUE(last.ok) << last.message;
    EXPECT_TRUE(sameSetup(first.setup, last.setup));
    EXPECT_EQ(first.setup.pinnedSurface, Surface::lightMarker);
    // The same pin under the start-up light. Without this comparison, the equality above would
    // also hold if the file's light were ignored in both orders.
    const Parsed here = parse(header + pin);
    ASSERT_TRUE(here.ok) << here.message;
    // At least one part of the normal has to differ; a single part could happen to agree.
    EXPECT_FALSE(here.setup.pinnedNormal.x == first.setup.pinnedNormal.x &&
                 here.setup.pinnedNormal.y == first.setup.pinnedNormal.y &&
                 here.setup.pinnedNormal.z == first.setup.pinnedNormal.z);

    EXPECT_EQ(parse("tavrosk setup 3\n" + pin).message,
              "VarnoltSetup.txt:2: pinned point is new in tavrosk setup 4; the file says tavrosk setup 3");
    ViewerState base = startupState;
    std::string reason;
    // Gives the base a pin, so that the version 3 file below has something to clear. With an
    // unpinned base its two checks would prove nothing.
    ASSERT_TRUE(readSetupLine("pinned point: front sphere, 0, 0.4, 0", base, reason)) << reason;
    ViewerState setup;
    std::string message;
    const char* old = "tavrosk setup 3\ncamera elevation: 45\n";
    ASSERT_TRUE(parseSetup(old, std::strlen(old), "old.txt", base, setup, message)) << message;
    EXPECT_EQ(setup.pinned, 0);
    EXPECT_EQ(setup.pinnedSurface, Surface::background);
}

struct Refused {
    std::string text;  // the whole file
    // The complete message, with the file's name and, where one line is at fault, its number.
    const char* message;
};

TEST_F(SetupTextTest, EachFaultIsNamedWithItsLine)
{
    const std::string h = header;
    const std::string longComment = "#" + std::string(setupLineLimit, 'x');  // one byte too many
    const Refused cases[] = {
        {"", "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"# a setup\n" + h, "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"Materials Structure \nambient: 0.3, 0, 0, 1\n",
         "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"tavrosk setup 0\n", "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"tavrosk setup 02\n", "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"tavrosk setup -1\n", "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"tavrosk setup 2.0\n", "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"tavrosk setup\n", "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"tavrosk setup 7\nmaterial shininess: 32\n",
         "VarnoltSetup.txt:1: written by a newer Tavrosk: this one reads tavrosk setup 1 to 6, not tavrosk setup 7"},
        {"tavrosk setup 99999999999999999999\n",
         "VarnoltSetup.txt:1: written by a newer Tavrosk: this one reads tavrosk setup 1 to 6, not tavrosk setup "
         "99999999999999999999"},
        {"tavrosk setup 2\nview: pixels\n",
         "VarnoltSetup.txt:2: view is new in tavrosk setup 3; the file says tavrosk setup 2"},
        {"tavrosk setup 1\nfloor: on\n", "VarnoltSetup.txt:2: floor is new in tavrosk setup 3; the file says tavrosk setup 1"},
        {"tavrosk setup 3\nview: normals\n",
         "VarnoltSetup.txt:2: view \"normals\" is none of vertices, pixels, difference, split or side by side"},
        {"tavrosk setup 3\nmesh detail: 16\n",
         "VarnoltSetup.txt:2: mesh detail \"16\" is none of 1/8, 1/4, 1/2, 1, 2, 4 or 8"},
        {"tavrosk setup 3\nmesh detail: 0.5\n",
         "VarnoltSetup.txt:2: mesh detail \"0.5\" is none of 1/8, 1/4, 1/2, 1, 2, 4 or 8"},
        {"tavrosk setup 3\nmesh and normals: on, off\n",
         "VarnoltSetup.txt:2: mesh and normals takes 1 value (on or off), not 2"},
        {"tavrosk setup 3\nview:\n",
         "VarnoltSetup.txt:2: view takes 1 value (vertices, pixels, difference, split or side by side), not 0"},
        {"tavrosk setup 1\nlight type: directional\n",
         "VarnoltSetup.txt:2: light type is new in tavrosk setup 2; the file says tavrosk setup 1"},
        {"tavrosk setup 1\n\nlight model local viewer: off\n",
         "VarnoltSetup.txt:3: light model local viewer is new in tavrosk setup 2; the file says tavrosk setup 1"},
        {"tavrosk setup 1\nlight model two-sided: off\n",
         "VarnoltSetup.txt:2: light model two-sided is new in tavrosk setup 2; the file says tavrosk setup 1"},
        {h + "light model local viewer: yes\n",
         "VarnoltSetup.txt:2: light model local viewer \"yes\" is neither on nor off"},
        {h + "light model local viewer: 1\n",
         "VarnoltSetup.txt:2: light model local viewer \"1\" is neither on nor off"},
        {h + "light model local viewer: On\n",
         "VarnoltSetup.txt:2: light model local viewer \"On\" is neither on nor off"},
        {h + "light model local viewer:\n",
         "VarnoltSetup.txt:2: light model local viewer takes 1 value (on or off), not 0"},
        {h + "light model two-sided: on, off\n",
         "VarnoltSetup.txt:2: light model two-sided takes 1 value (on or off), not 2"},
        {h + "light model two-sided: two\n",
         "VarnoltSetup.txt:2: light model two-sided \"two\" is neither on nor off"},
        {h + "light model two side: on\n", "VarnoltSetup.txt:2: unknown name \"light model two side\""},
        {h + "light type: spot\n", "VarnoltSetup.txt:2: light type \"spot\" is neither positional nor directional"},
        {h + "light type: 0\n", "VarnoltSetup.txt:2: light type \"0\" is neither positional nor directional"},
        {h + "light type: positional, directional\n",
         "VarnoltSetup.txt:2: light type takes 1 value (positional or directional), not 2"},
        {h + "light type: directional\n\nlight type: positional\n",
         "VarnoltSetup.txt:4: light type is given twice (first on line 2)"},
        {h + "\nmaterial colour: 1, 0, 0, 1\n", "VarnoltSetup.txt:3: unknown name \"material colour\""},
        {h + "Material Shininess: 32\n", "VarnoltSetup.txt:2: unknown name \"Material Shininess\""},
        {h + ": 32\n", "VarnoltSetup.txt:2: unknown name \"\""},
        {h + "material shininess 32\n", "VarnoltSetup.txt:2: expected \"name: values\""},
        {h + "material shininess: 32\n# again\nmaterial shininess: 33\n",
         "VarnoltSetup.txt:4: material shininess is given twice (first on line 2)"},
        {h + "material ambient: 0.3, 0\n",
         "VarnoltSetup.txt:2: material ambient takes 4 values (red, green, blue, alpha; alpha may be left out), "
         "not 2"},
        {h + "material ambient:\n",
         "VarnoltSetup.txt:2: material ambient takes 4 values (red, green, blue, alpha; alpha may be left out), "
         "not 0"},
        {h + "background color: 0, 0, 0, 1, 1\n",
         "VarnoltSetup.txt:2: background color takes 4 values (red, green, blue, alpha; alpha may be left out), "
         "not 5"},
        {h + "material shininess: # 32\n",
         "VarnoltSetup.txt:2: material shininess takes 1 value (a number from 1 to 1000), not 0"},
        {h + "material shininess: 32, 5\n",
         "VarnoltSetup.txt:2: material shininess takes 1 value (a number from 1 to 1000), not 2"},
        {h + "camera distance: 4,5\n",
         "VarnoltSetup.txt:2: camera distance takes 1 value (a number from 0.1 to 20), not 2"},
        {h + "camera elevation: 4,5\n",
         "VarnoltSetup.txt:2: camera elevation takes 1 value (a number from -90 to 90), not 2"},
        {h + "light azimuth:\n", "VarnoltSetup.txt:2: light azimuth takes 1 value (a number from -360 to 360), not 0"},
        {h + "light spot attenuation: 1, 0, 0, 0\n",
         "VarnoltSetup.txt:2: light spot attenuation takes 3 values (constant, linear, quadratic), not 4"},
        // Only a colour may leave out its last value.
        {h + "light spot attenuation: 1, 0\n",
         "VarnoltSetup.txt:2: light spot attenuation takes 3 values (constant, linear, quadratic), not 2"},
        {h + "window size: 500\n", "VarnoltSetup.txt:2: window size takes 2 values (width, height), not 1"},
        {h + "material diffuse: 0.5, nan, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"nan\" is not a decimal number"},
        {h + "material diffuse: inf, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"inf\" is not a decimal number"},
        {h + "camera azimuth: -infinity\n", "VarnoltSetup.txt:2: camera azimuth: \"-infinity\" is not a decimal number"},
        {h + "material diffuse: 0x1p-2, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"0x1p-2\" is not a decimal number"},
        {h + "material diffuse: 0.5f, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"0.5f\" is not a decimal number"},
        {h + "material diffuse: 1e, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"1e\" is not a decimal number"},
        {h + "material diffuse: ., 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \".\" is not a decimal number"},
        {h + "material diffuse: 1.2.3, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"1.2.3\" is not a decimal number"},
        {h + "material diffuse: - 1, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"- 1\" is not a decimal number"},
        {h + "material diffuse: 0, , 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"\" is not a decimal number"},
        {h + "material diffuse: 0 5, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"0 5\" is not a decimal number"},
        {h + "material diffuse: \xd9\xa1, 0, 0, 1\n", "VarnoltSetup.txt:2: material diffuse: \"\xd9\xa1\" is not a decimal number"},
        {h + "material shininess: 2000\n", "VarnoltSetup.txt:2: material shininess 2000 is outside 1 to 1000"},
        {h + "material shininess: 0.5\n", "VarnoltSetup.txt:2: material shininess 0.5 is outside 1 to 1000"},
        {h + "material shininess: 1e39\n", "VarnoltSetup.txt:2: material shininess 1e39 is outside 1 to 1000"},
        {h + "material ambient: 1.0000001, 0, 0, 1\n", "VarnoltSetup.txt:2: material ambient 1.0000001 is outside 0 to 1"},
        {h + "scene ambient color: 0.2, 0.2, 0.2, 2\n", "VarnoltSetup.txt:2: scene ambient color 2 is outside 0 to 1"},
        {h + "background color: -1e-30, 0, 0, 1\n", "VarnoltSetup.txt:2: background color -1e-30 is outside 0 to 1"},
        {h + "background color: 0, -1e-50, 0, 1\n", "VarnoltSetup.txt:2: background color -1e-50 is outside 0 to 1"},
        {h + "light spot exponent: -1e-300\n", "VarnoltSetup.txt:2: light spot exponent -1e-300 is outside 0 to 10"},
        {h + "light spot exponent: -1e-400\n", "VarnoltSetup.txt:2: light spot exponent -1e-400 is outside 0 to 10"},
        {h + "material shininess: 0.99999999999\n",
         "VarnoltSetup.txt:2: material shininess 0.99999999999 is outside 1 to 1000"},
        {h + "window size: -1e-400, 500\n", "VarnoltSetup.txt:2: window size -1e-400 is outside 1 to 16384"},
        {h + "light spot cutoff: 0\n", "VarnoltSetup.txt:2: light spot cutoff 0 is outside 1 to 180"},
        {h + "light spot exponent: 10.5\n", "VarnoltSetup.txt:2: light spot exponent 10.5 is outside 0 to 10"},
        {h + "light spot attenuation: 1, 21, 0\n", "VarnoltSetup.txt:2: light spot attenuation 21 is outside 0 to 20"},
        {h + "camera distance: 0.09\n", "VarnoltSetup.txt:2: camera distance 0.09 is outside 0.1 to 20"},
        {h + "light distance: 20.1\n", "VarnoltSetup.txt:2: light distance 20.1 is outside 0.1 to 20"},
        {h + "camera elevation: 90.000001\n", "VarnoltSetup.txt:2: camera elevation 90.000001 is outside -90 to 90"},
        {h + "camera azimuth: 1e400\n", "VarnoltSetup.txt:2: camera azimuth 1e400 is not a finite number"},
        // Angles that wrap stay where no key takes them: one past 360 would never come
        // back, and 1e20 + 2 is 1e20.
        {h + "camera azimuth: 1e20\n", "VarnoltSetup.txt:2: camera azimuth 1e20 is outside -360 to 360"},
        {h + "light spot azimuth: 1e39\n", "VarnoltSetup.txt:2: light spot azimuth 1e39 is outside -360 to 360"},
        {h + "light spot elevation: 361\n", "VarnoltSetup.txt:2: light spot elevation 361 is outside -360 to 360"},
        {h + "light azimuth: -360.00000000001\n",
         "VarnoltSetup.txt:2: light azimuth -360.00000000001 is outside -360 to 360"},
        {h + "window size: 0, 500\n", "VarnoltSetup.txt:2: window size 0 is outside 1 to 16384"},
        {h + "window size: 500, 16385\n", "VarnoltSetup.txt:2: window size 16385 is outside 1 to 16384"},
        {h + "window size: 500.5, 500\n", "VarnoltSetup.txt:2: window size 500.5 is not a whole number"},
        {h + "shade model: phong\n", "VarnoltSetup.txt:2: shade model \"phong\" is neither smooth nor flat"},
        {h + "shade model: Flat\n", "VarnoltSetup.txt:2: shade model \"Flat\" is neither smooth nor flat"},
        {h + "shade model: flat, smooth\n", "VarnoltSetup.txt:2: shade model takes 1 value (smooth or flat), not 2"},
        {h + longComment + "\n", "VarnoltSetup.txt:2: the line is longer than 4 KiB"},
        {h + "#" + std::string(1, '\0') + "\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "# \x01\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "# \x7f\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "# \xff\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "# \xc0\x80 overlong\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "# \xed\xa0\x80 surrogate\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "# \xf4\x90\x80\x80 beyond\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "# cut \xe2\x80", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "material shininess: 32\rlight spot cutoff: 45\n", "VarnoltSetup.txt:2: the line holds bytes that are not text"},
        {h + "\n\n\n\n\n# the seventh line\nmaterial shininess: 2000\n",
         "VarnoltSetup.txt:8: material shininess 2000 is outside 1 to 1000"},
        {h + std::string(setupFileLimit - h.size(), '\n') + "#",
         "VarnoltSetup.txt: the file is larger than 64 KiB"},
    };
    for (const Refused& c : cases) {
        const Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok) << c.message;
        EXPECT_EQ(p.message, c.message);
    }
}

TEST_F(SetupTextTest, TheLimitsOfLineAndFileAreInclusive)
{
    // Exactly setupLineLimit bytes with the '#'. The carriage return and newline added next take
    // the raw line past that, so the test also shows that a line end is not counted.
    const std::string line = "#" + std::string(setupLineLimit - 1, 'x');
    std::string text = header + line + "\r\n";
    // Fills the file with blank lines up to the exact limit. The text must still be shorter than
    // the limit at this point, or the unsigned subtraction would wrap to a huge length.
    text += std::string(setupFileLimit - text.size(), '\n');
    ASSERT_EQ(text.size(), setupFileLimit);
    const Parsed p = parse(text);
    EXPECT_TRUE(p.ok) << p.message;
}

// What reading a file gives: its failure's message, or "" once it is read.
std::string readFailure(const char* name, ViewerState& setup)
{
    // Reads through the real file system over the start-up state. An empty result means success,
    // so tests can compare one string for both outcomes.
    const std::optional<Failure> failure = readSetupFile(systemFiles, name, startupState, setup);
    return failure ? failure->message : "";
}

TEST_F(SetupTextTest, AFileThatCannotBeReadIsNamed)
{
    ViewerState setup;
    EXPECT_EQ(readFailure("/nonexistent/VarnoltSetup.txt", setup),
              "could not read /nonexistent/VarnoltSetup.txt: No such file or directory");
    // A directory is named with its own reason, not the general one for things that are not
    // regular files.
    EXPECT_EQ(readFailure("/", setup), "could not read /: Is a directory");

    // An array and not a pointer to a literal, because mkstemp writes the chosen name over the
    // X's.
    char name[] = "/tmp/tavrosk-setup-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string text = header + "camera elevation: 45\n";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    // Shows first that this path reads well, so the refusal further down can be put down to the
    // file's size alone.
    ASSERT_EQ(readFailure(name, setup), "");
    EXPECT_EQ(setup.cameraPhi, 45);

    // A file larger than a setup is refused without being read whole.
    std::FILE* big = std::fopen(name, "wb");
    ASSERT_TRUE(big);
    // With the header this is more than four times the limit, well past the point where a bounded
    // read has to stop.
    const std::string padding(setupFileLimit * 4, '\n');
    std::fputs((header + padding).c_str(), big);
    // Closing flushes what is still buffered, so the read below sees the full size.
    std::fclose(big);
    EXPECT_EQ(readFailure(name, setup), std::string(name) + ": the file is larger than 64 KiB");
    unlink(name);
}

// Only a regular file is read: a FIFO would hold the viewer until someone wrote to
// it, a device could give anything. The test would hang here if opening one waited.
TEST_F(SetupTextTest, WhatIsNotARegularFileIsRefusedAtOnceAndLeftAlone)
{
    const ScratchDir dir;
    const std::string fifo = dir.file("fifo.txt"), directory = dir.file("directory.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0) << std::strerror(errno);
    // The name is also part of the expected message, so one row gives both what to read and how
    // its refusal starts.
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {fifo, "not a regular file"},
        {directory, "Is a directory"},
        {"/dev/null", "not a regular file"},
    };
    for (const auto& c : cases) {
        ViewerState setup = startupState;
        // 77 is neither the start-up elevation of 10 nor any value from a file, so both a reset
        // and a partial write would be noticed after the refusal.
        setup.cameraPhi = 77;
        EXPECT_EQ(readFailure(c.name.c_str(), setup), "could not read " + c.name + ": " + c.reason);
        EXPECT_EQ(setup.cameraPhi, 77) << c.name;
    }
    // Looks at the FIFO again to show that the refused read did not remove it or put another file
    // in its place. The word struct is needed because a function has the same name.
    struct stat status;
    ASSERT_EQ(stat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Counts the entries Linux lists for this process. Listing the directory takes a descriptor of its
// own, which is counted too; it is there in every call, so two counts can be compared although
// each is one higher than it would otherwise be.
int openDescriptors()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// F6 may be pressed any number of times: each read, taken or refused, closes its file.
TEST_F(SetupTextTest, ReadingASetupFileClosesIt)
{
    const ScratchDir dir;
    const std::string good = dir.file("good.txt"), bad = dir.file("bad.txt");
    writeFile(good, header + "camera elevation: 45\n");
    // An elevation of 91 is past the limit of 90, so this file is opened and read before it is
    // refused. That makes the refusal test the closing of a file and not a failed open.
    writeFile(bad, header + "camera elevation: 91\n");
    // Counted after both files are written, so that nothing the setup of the test opens can change
    // the comparison.
    const int before = openDescriptors();
    // Odd rounds read the good file and even ones the bad, a thousand times each. A leak on either
    // path alone would therefore raise the count by about a thousand or run into the limit on open
    // files.
    for (int i = 0; i < 2000; ++i) {
        ViewerState setup;
        const std::string& name = i % 2 ? good : bad;
        ASSERT_EQ(readFailure(name.c_str(), setup).empty(), i % 2 == 1);
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(SetupTextTest, SavedWholeOrNotAtAllWhicheverFileCallFails)
{
    std::mt19937 rng(11u);
    const ViewerState setup = randomSetup(rng);
    const FailurePoints points =
        checkEveryFailurePoint([&](const FileSystem& files, const char* path) { return writeSetupFile(files, path, setup); });
    EXPECT_GT(points.calls, 0);

    const ScratchDir dir;
    const std::string path = dir.file(setupFileName);
    ASSERT_TRUE(writeSetupFile(systemFiles, path.c_str(), setup));
    EXPECT_EQ(readFile(path), formatSetup(setup));
    ViewerState back;
    ASSERT_EQ(readFailure(path.c_str(), back), "");
    EXPECT_TRUE(sameSetup(back, positiveZeros(setup)));
}

// Seeded mutations of valid files: pieces cut out or doubled, bytes flipped, values
// replaced by what a number must not be. The program applies a setup only when it
// is read whole, so every refused file leaves the state exactly as it was.
unsigned fuzzSeed()
{
    const char* text = std::getenv("TAVROSK_SETUP_FUZZ_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// Some entries are valid on some lines, such as 1, off or -90, so a replaced value does not always
// lead to a refusal. 360.00000000000006 is the next double after 360, and 3.4028236e38 is just
// above the largest float. The huge exponents do not fit a 32-bit int. The no-break space is split
// from its 1 because the digit would be read as part of the escape.
const char* const oddValues[] = {
    "nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e39", "-1e39", "1e400", "-1e400",
    "1e-400", "-0", "+0", "0x1p-2", "0X10", "0,5", "0.5,", ",", "", " ", "1e", "1e+",
    "99999999999999999999999999999999999999999", "1e2147483648", "1e-2147483649",
    "0.1f", "١", "1_000", "1'000", "+-1", "--1", ".", "-.", "1..0", "\xc2\xa0" "1",
    "smooth", "flat", "16384", "16385", "0", "1", "-90", "90.0000001", "1e-45", "3.4028236e38",
    "on", "off", "On", "positional", "directional", "Directional",
    "360", "-360", "360.00000000000006", "1e20",
};

// Works on its own copy of the text. Each change is made to the result of the one before, so the
// text may already be empty or broken and every step has to cope with that.
std::string mutate(std::string text, std::mt19937& rng)
{
    // Gives an index from 0 to n - 1, and 0 when n is 0, where the distribution itself would have
    // no valid range. An empty text can therefore be searched from position 0.
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const int changes = 1 + static_cast<int>(pick(3));
    for (int c = 0; c < changes; ++c) {
        switch (pick(9)) {
        case 0:  // cut the file short
            // The + 1 makes the full length possible, so the cut may take nothing or leave an
            // empty file.
            text.resize(pick(text.size() + 1));
            break;
        case 1: {  // a piece doubled
            const std::size_t at = pick(text.size() + 1);
            const std::size_t length = pick(text.size() - at + 1);
            // substr makes a copy first, so inserting into the same string does not disturb the
            // piece being inserted.
            text.insert(at, text.substr(at, length));
            break;
        }
        case 2: {  // a piece cut out
            const std::size_t at = pick(text.size() + 1);
            text.erase(at, pick(text.size() - at + 1));
            break;
        }
        case 3:  // bytes flipped
            // Changes one to four bytes to any value, zero bytes and broken UTF-8 included. The
            // check for an empty text keeps the index valid.
            for (int i = 0, n = 1 + static_cast<int>(pick(4)); i < n && !text.empty(); ++i)
                text[pick(text.size())] = static_cast<char>(rng());
            break;
        case 4: {  // a value replaced
            // Starts at a random place and may land inside a number, so 0.25 can become 0.2nan as
            // well as being replaced whole. The version in the first line can be hit too.
            const std::size_t at = text.find_first_of("0123456789.-", pick(text.size()));
            if (at == std::string::npos) break;
            // A value ends at a comma or a line end. Without either it runs to the end of the
            // text.
            const std::size_t end = text.find_first_of(",\n", at);
            text.replace(at, (end == std::string::npos ? text.size() : end) - at,
                         oddValues[pick(sizeof oddValues / sizeof oddValues[0])]);
            break;
        }
        case 5: {  // a line doubled
            // Finds the newline before the chosen place; without one the place is on the first
            // line, which starts at 0.
            const std::size_t start = text.rfind('\n', pick(text.size()));
            const std::size_t from = start == std::string::npos ? 0 : start + 1;
            const std::size_t end = text.find('\n', from);
            // Takes the newline along, so the copy becomes a line of its own and a setting is then
            // given twice. A last line without a newline is joined to its copy instead: "ab"
            // becomes "abab".
            const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
            text.insert(from, line);
            break;
        }
        case 6:  // line ends as another system writes them
            // About half of the line ends get a carriage return, so one file mixes both kinds.
            // Inserting moves the newline to at + 1, and going on from at + 2 steps past it; a
            // search from any earlier place would find the same newline again.
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                if (pick(2)) text.insert(at, "\r"); else ++at;
            break;
        case 7:  // a huge number or a huge line
            // 5000 digits break the 4 KiB line limit. 40 nines fit in a line but are near 1e40,
            // too big for a float though still finite as a double.
            text.insert(pick(text.size() + 1), std::string(pick(2) ? 5000 : 40, '9'));
            break;
        case 8:  // a comment or a blank line
            text.insert(text.find('\n', pick(text.size())) == std::string::npos ? text.size() : text.find('\n', pick(text.size())) + 1,
                        pick(2) ? "# note\n" : "\n");
            break;
        }
    }
    return text;
}

// Checks a record directly against the parameter table, without the parser, so a value the parser
// let through by mistake is caught by separate code.
bool withinLimits(const ViewerState& s)
{
    const ParameterTable table = parameterTable();
    for (std::size_t r = 0; r < table.count; ++r) {
        const Parameter& p = table.rows[r];
        // A pin's values have no lower and upper limit to compare with. What can be checked is
        // that the flag is 0 or 1 and that the point is finite.
        if (p.kind == ParameterKind::pinnedPoint) {
            if (s.pinned != 0 && s.pinned != 1) return false;
            if (!std::isfinite(s.pinnedPoint.x) || !std::isfinite(s.pinnedPoint.y) || !std::isfinite(s.pinnedPoint.z))
                return false;
            continue;
        }
        for (int i = 0; i < p.count; ++i) {
            // Every kind is brought to one double so that the checks below can be shared. For the
            // shade model it is 0 for a known value and 1 for any other, which the check made just
            // for that kind then refuses.
            double v = 0;
            if (p.kind == ParameterKind::shadeModel)
                v = s.shadeModel == ShadeModel::flat || s.shadeModel == ShadeModel::smooth ? 0 : 1;
            else if (p.kind == ParameterKind::windowSize || p.kind == ParameterKind::onOff ||
                     p.kind == ParameterKind::words)
                v = parameterInts(s, p)[i];
            else if (p.kind == ParameterKind::lightType)
                v = parameterFloats(s, p)[i];
            else
                v = parameterValue(s, p, i);
            if (!std::isfinite(v)) return false;
            // Applies to parameters whose limit clamps or cycles. Written as a negated "within",
            // it would also refuse a value that is not a number, which compares false with
            // everything.
            if ((p.limit == Limit::clamp || p.limit == Limit::cycle) && !(v >= p.min && v <= p.max)) return false;
            if (p.kind == ParameterKind::shadeModel && v != 0) return false;
            // The range alone would let a light type of 0.5 through, so the values that act as
            // switches must be exactly 0 or 1.
            if ((p.kind == ParameterKind::onOff || p.kind == ParameterKind::lightType) && v != 0 && v != 1)
                return false;
        }
    }
    return true;
}

TEST_F(SetupTextTest, MutatedFilesAreReadWholeOrNotAtAll)
{
    const unsigned seed = fuzzSeed();
    std::mt19937 rng(seed);
    const ViewerState base = startupState;
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        // Every file starts from a new random setup, and the same generator drives both steps.
        // Repeating file number i therefore means running the loop from the start with the printed
        // seed.
        const std::string text = mutate(formatSetup(randomSetup(rng)), rng);
        const std::string where = "seed " + std::to_string(seed) + ", file " + std::to_string(i);

        // As F6 does it: read, and only a setup read whole becomes the state.
        const ViewerSnapshot before = captureViewerState();
        ViewerState setup;
        // Fills the output with a pattern that is not zero, so that even a zero written by a
        // refused parse shows up. Clearing it to zero would hide that.
        std::memset(&setup, 0xa5, sizeof setup);
        const ViewerState untouched = setup;
        std::string message;
        const bool ok = parseSetup(text.data(), text.size(), setupFileName, base, setup, message);
        if (!ok) {
            ASSERT_EQ(std::memcmp(&setup, &untouched, sizeof setup), 0) << where;
            // The parser may write to the record it is given but not to the program's current
            // state, which stays as it was until a caller applies the result.
            ASSERT_TRUE(captureViewerState() == before) << where;
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the message begins with the file's name.
            ASSERT_EQ(message.rfind(std::string(setupFileName) + ":", 0), 0u) << where << ": " << message;
            ASSERT_EQ(message.find('\n'), std::string::npos) << where << ": " << message;
            // A message may quote what was typed, which is at most one line long. The extra 200
            // bytes leave room for the file's name, the line number and the wording.
            ASSERT_LE(message.size(), setupLineLimit + 200) << where;
            continue;
        }
        ++accepted;
        // Accepting is not enough: this catches a file whose damaged value was taken although no
        // key or line should be able to set it.
        ASSERT_TRUE(withinLimits(setup)) << where << "\n" << text;
        // What was accepted is written out and read back as it is.
        const Parsed again = parse(formatSetup(setup));
        ASSERT_TRUE(again.ok) << where << ": " << again.message;
        // The first parse may have started from odd spellings or an older version's header, but
        // once accepted its values must survive the plain written form bit for bit.
        ASSERT_TRUE(sameSetup(again.setup, setup)) << where;
    }
    // Both ways are taken often enough to mean something.
    EXPECT_GT(accepted, 1000);
    // Together with the check above, more than 1000 of the 20000 files must be taken and more than
    // 1000 refused. If the mutations became too mild or too harsh, one half of the loop would
    // hardly be tested.
    EXPECT_LT(accepted, 19000);
}

}  // namespace
