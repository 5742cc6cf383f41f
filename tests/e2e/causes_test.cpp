// F3's account of why OpenGL's colour departs from the lighting equation's, through
// the real program started from a setup file: in a state that makes each cause, the
// pixel that F3 explains names it and the picture there is off the equation by more
// than the screen's rounding; with what it names taken away, the same pixel shows
// the equation's colour and F3 names no cause.
#include "support/cause_texts.h"
#include "test_files.h"
#include "viewer_fixture.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// What F3 said about one pixel, and the pixel in the picture.
struct Explained {
    std::vector<std::string> lines;
    std::string cause;
    double equation[3];  // the equation's sum as OpenGL clamps it, in steps of 1/255
    int screen[3];       // the picture's pixel before F3
    int factorLines = 0;
    int factorLinesWithSpot0 = 0;

    // How far the picture lies from the equation, in steps of 1/255: the largest channel.
    double off() const
    {
        double most = 0;
        for (int i = 0; i < 3; ++i) most = std::fmax(most, std::fabs(screen[i] - equation[i]));
        return most;
    }
};

std::string find(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return l.substr(start.size());
    return "";
}

// The equation sum line's total, after the four terms it adds.
std::string equationSum(const std::vector<std::string>& lines)
{
    const std::string line = find(lines, "equation sum: ");
    const std::size_t at = line.find(" = ");
    return at == std::string::npos ? "" : line.substr(at + 3);
}

class CausesTest : public ViewerTest {
protected:
    // Ends the program and starts another from a setup of these lines.
    void startFrom(const std::string& lines)
    {
        const ScratchDir scratch;
        ASSERT_FALSE(scratch.path.empty());
        const std::string file = scratch.path + "/causes.txt";
        writeFile(file, "tavrosk setup 2\n" + lines);
        ProgramOptions o = options();
        o.arguments = {file};
        restart(o);
    }

    ::testing::AssertionResult explain(int wx, int wy, Explained& e)
    {
        movePointer(x, window, wx, wy);
        if (!tapKey(x, window, XK_F3)) return ::testing::AssertionFailure() << "no F3 key";
        if (!readReport(program, e.lines)) return ::testing::AssertionFailure() << "no account of the pixel";
        const std::string difference = find(e.lines, "difference: ");
        const std::size_t at = difference.find(" at most: ");
        if (at == std::string::npos) return ::testing::AssertionFailure() << "no difference line";
        e.cause = difference.substr(at + 10);
        // "equation sum: emission r, g, b + ... = r, g, b", then ", clamped to r, g, b"
        // where the sum passes 1.
        std::string sum = equationSum(e.lines);
        const std::size_t clamp = sum.find(", clamped to ");
        if (clamp != std::string::npos) sum = sum.substr(clamp + 13);
        if (std::sscanf(sum.c_str(), "%lf, %lf, %lf", &e.equation[0], &e.equation[1], &e.equation[2]) != 3)
            return ::testing::AssertionFailure() << "no equation sum";
        for (double& c : e.equation) c *= 255;
        const Rgb shown = pixelAt(frame, wx, wy);
        e.screen[0] = shown.r;
        e.screen[1] = shown.g;
        e.screen[2] = shown.b;
        for (const std::string& l : e.lines) {
            if (l.rfind("vertex ", 0) != 0 || l.find(" factors: N.L ") == std::string::npos) continue;
            ++e.factorLines;
            e.factorLinesWithSpot0 += l.find(", spot 0, ") != std::string::npos;
        }
        return ::testing::AssertionSuccess();
    }
};

struct Pixel {
    int x, y;
};

struct CauseCase {
    const char* what;
    const char* setup;
    std::vector<Pixel> pixels;  // the first of them that names the cause is checked
    const char* cause;
    const char* without;  // the setup with the cause taken away
    // What F3 says there then, and how far the picture may lie from the equation: a
    // flat triangle keeps one vertex's colour, off the point's by the change of N.L
    // between them (up to about 6/255 on the sphere).
    const char* plainCause = smooth;
    double plainOff = 2;
};

// The spot's cases: a cutoff of 10 aimed at the sphere's centre; at 30 the cone holds
// the whole triangle there.
const CauseCase causes[] = {
    {"the cube's top face under a narrow spot",
     "light spot cutoff: 10\nlight spot azimuth: 135\nlight spot elevation: -32.9\ncamera elevation: 40\n",
     {{115, 265}}, spotNone,
     "light spot cutoff: 40\nlight spot azimuth: 135\nlight spot elevation: -32.9\ncamera elevation: 40\n"},
    {"the inner edge of a narrow spot on the sphere", "light spot cutoff: 10\n",
     {{225, 217}, {240, 206}, {226, 217}, {240, 207}}, spotSome, "light spot cutoff: 30\n"},
    {"the outer edge of a narrow spot on the sphere", "light spot cutoff: 10\n",
     {{224, 217}, {223, 217}, {240, 205}, {240, 204}}, spotOutside, "light spot cutoff: 30\n"},
    {"the sphere's terminator lit from the side",
     "light azimuth: 130\nlight elevation: 10\nmaterial shininess: 5\n",
     {{218, 250}, {217, 250}, {219, 250}, {216, 250}, {220, 250}}, straddles,
     "light azimuth: 130\nlight elevation: 10\nmaterial shininess: 5\nmaterial specular: 0, 0, 0\n"},
    // Without the diffuse term, whose own smooth change across so large a face the
    // vertices follow only roughly.
    {"the cube's top face under the light, the eye above",
     "camera azimuth: 90\ncamera elevation: 60\nlight azimuth: 90\nlight elevation: 45\nlight distance: "
     "1.41421\nmaterial shininess: 128\nmaterial diffuse: 0, 0, 0\n",
     {{250, 400}, {250, 390}, {250, 410}}, peaks,
     "camera azimuth: 90\ncamera elevation: 60\nlight azimuth: 90\nlight elevation: 45\nlight distance: "
     "1.41421\nmaterial shininess: 128\nmaterial diffuse: 0, 0, 0\nmaterial specular: 0, 0, 0\n"},
    {"the cube's top face glowing red", "camera elevation: 40\nmaterial emission: 0.6, 0, 0\nmaterial specular: 0, 0, 0\n",
     {{115, 265}}, clamped, "camera elevation: 40\nmaterial emission: 0.3, 0, 0\nmaterial specular: 0, 0, 0\n"},
    // The spot straight up from the light, which lies above the sphere: the sphere is
    // behind the light, where the equation's spot is 0^0 = 1 at cutoff 90.
    {"the sphere behind a spot of cutoff 90", "light spot cutoff: 90\nlight spot elevation: 90\n", {{250, 250}},
     litBehind, "light spot cutoff: 89\nlight spot elevation: 90\n"},
    // 0.1 above the middle of the face: N.L is 0.9976 there, 0.2722 at every corner.
    {"the cube's top face under a light close above it",
     "light azimuth: 90\nlight elevation: 19.290046\nlight distance: 1.059481\nmaterial specular: 0, 0, 0\n"
     "camera elevation: 40\n",
     {{116, 270}}, diffusePeaks,
     "light azimuth: 90\nlight elevation: 19.290046\nlight distance: 1.059481\nmaterial specular: 0, 0, 0\n"
     "camera elevation: 40\nmaterial diffuse: 0, 0, 0\n"},
    // A flat triangle of the sphere takes its third vertex's colour; without the
    // highlight, across which the colours of flat triangles jump.
    {"the inner edge of a narrow spot on the flat sphere",
     "light spot cutoff: 12\nshade model: flat\nmaterial specular: 0, 0, 0\n", {{252, 227}, {252, 226}, {251, 227}},
     flatSpotNone, "light spot cutoff: 30\nshade model: flat\nmaterial specular: 0, 0, 0\n", flat, 8},
    {"the outer edge of a narrow spot on the flat sphere",
     "light spot cutoff: 12\nshade model: flat\nmaterial specular: 0, 0, 0\n", {{223, 213}, {223, 211}, {224, 213}},
     flatSpotOutside, "light spot cutoff: 30\nshade model: flat\nmaterial specular: 0, 0, 0\n", flat, 8},
};

TEST_F(CausesTest, EachCauseIsNamedWhereItShowsAndGoesWithWhatItNames)
{
    for (const CauseCase& c : causes) {
        SCOPED_TRACE(c.what);
        startFrom(c.setup);
        ASSERT_FALSE(HasFatalFailure());
        Explained e;
        Pixel at = {-1, -1};
        std::string named;
        for (const Pixel& p : c.pixels) {
            ASSERT_TRUE(explain(p.x, p.y, e));
            named += "\n  " + std::to_string(p.x) + ", " + std::to_string(p.y) + ": " + e.cause;
            if (e.cause == c.cause) {
                at = p;
                break;
            }
        }
        ASSERT_GE(at.x, 0) << "no pixel names the cause; they say:" << named;
        EXPECT_EQ(e.factorLines, 3);
        EXPECT_GT(e.off(), 3) << "the picture at " << at.x << ", " << at.y << " is the equation's";

        startFrom(c.without);
        ASSERT_FALSE(HasFatalFailure());
        Explained plain;
        ASSERT_TRUE(explain(at.x, at.y, plain));
        EXPECT_EQ(plain.cause, c.plainCause);
        EXPECT_LE(plain.off(), c.plainOff) << "at " << at.x << ", " << at.y;
    }
}

// The cube's face under a spot of cutoff 10 whose axis meets it between the corners:
// the equation lights the point with the ambient 0.06 and the diffuse 0.3186, OpenGL
// the corners with the ambient alone, 15 / 255 on screen, 81 / 255 below the equation.
TEST_F(CausesTest, TheSpotBetweenTheCubesCornersIsNamedAsTheCause)
{
    startFrom("light spot cutoff: 10\nlight spot azimuth: 135\nlight spot elevation: -32.9\ncamera elevation: 40\n");
    ASSERT_FALSE(HasFatalFailure());
    Explained e;
    ASSERT_TRUE(explain(115, 265, e));
    EXPECT_EQ(find(e.lines, "surface: "), "front cube");
    EXPECT_EQ(find(e.lines, "equation sum: ").substr(0, 65),
              "emission 0, 0, 0 + ambient 0.0600, 0, 0 + diffuse 0.3186, 0, 0 + ");
    EXPECT_EQ(equationSum(e.lines).substr(0, 6), "0.3786");
    EXPECT_EQ(find(e.lines, "OpenGL's: "), "0.06, 0, 0");
    EXPECT_EQ(e.screen[0], 15);
    EXPECT_NEAR(e.equation[0] - e.screen[0], 81.5, 1);
    EXPECT_EQ(e.factorLines, 3);
    EXPECT_EQ(e.factorLinesWithSpot0, 3);
    EXPECT_EQ(find(e.lines, "difference: "), "0.3186 (81.2543 / 255) at most: " + std::string(spotNone));
}

// In flat shading the triangle is its third vertex's colour: where another vertex is
// clamped and that one is not, the clamp is no cause, and the picture is that vertex's
// colour, below 1.
TEST_F(CausesTest, AFlatTriangleTakesOneVertexsColour)
{
    startFrom("light spot cutoff: 12\nshade model: flat\n");
    ASSERT_FALSE(HasFatalFailure());
    Explained e;
    ASSERT_TRUE(explain(252, 224, e));
    EXPECT_EQ(find(e.lines, "shading: "), "flat, vertex 3's colour fills the triangle");
    EXPECT_EQ(find(e.lines, "clamped: "), "OpenGL clamped red at 1 at a vertex");
    EXPECT_EQ(e.cause, flat);
    double third[3];
    ASSERT_EQ(std::sscanf(find(e.lines, "vertex 3: ").c_str(), "%lf, %lf, %lf", &third[0], &third[1], &third[2]), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(third[i], 1) << "channel " << i;
        EXPECT_NEAR(e.screen[i], third[i] * 255, 1) << "channel " << i;
    }
}

// Where nothing of the kind holds, as at the start-up sphere's middle, the cause is the
// smooth change that the vertices interpolate, and the picture is the equation's.
TEST_F(CausesTest, AtTheSpheresMiddleTheChangeIsSmooth)
{
    Explained e;
    ASSERT_TRUE(explain(250, 250, e));
    EXPECT_EQ(e.cause, smooth);
    EXPECT_EQ(e.factorLines, 3);
    EXPECT_LE(e.off(), 1);
}

}  // namespace
