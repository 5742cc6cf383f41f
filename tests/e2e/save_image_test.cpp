// Pictures saved without the keys, and F4's PNG where it cannot be saved: --save-image
// writes, for each extension, the very file that F1, F2 or F4 saves of the same setup,
// whether its window shows or not, many programs at once, and N times larger with
// --scale N; it ends within its bound when the window system never answers; a save
// that fails is one line and exit status 1 and loses no older file, and so is an F4
// that fails, after which the program goes on.
#include "small_file_system.h"
#include "test_files.h"
#include "viewer_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A setup away from the start in what the picture shows, at a width whose BMP rows
// are padded.
const std::string setup = "tavrosk setup 2\n"
                          "material diffuse: 0.2, 0.5, 0.7, 1\n"
                          "material shininess: 12\n"
                          "light type: directional\n"
                          "light model local viewer: off\n"
                          "background color: 0.1, 0.1, 0.2, 1\n"
                          "camera azimuth: 70\n"
                          "window size: 301, 203\n";

struct Outcome {
    std::string status, err;
};

// The program run to its end with these arguments in the directory.
Outcome runToEnd(const std::vector<std::string>& arguments, const std::string& directory,
             void (*adjust)(ProgramOptions&) = nullptr)
{
    ProgramOptions o;
    o.path = TAVROSK_PATH;
    o.arguments = arguments;
    o.workingDirectory = directory;
    if (adjust) adjust(o);
    Program program;
    if (!startProgram(o, program)) return {"not started", ""};
    Outcome run;
    if (waitForExit(program)) {
        run.status = describeStatus(program.status);
        run.err = pendingStderr(program);
        if (!takeStdout(program).empty()) run.err += "(and something on standard output)";
    } else {
        run.status = "still running";
    }
    stopProgram(program);
    return run;
}

// The program started with these arguments in the directory, not waited for.
bool startInDirectory(const std::vector<std::string>& arguments, const std::string& directory, Program& program)
{
    ProgramOptions o;
    o.path = TAVROSK_PATH;
    o.arguments = arguments;
    o.workingDirectory = directory;
    return startProgram(o, program);
}

using SaveImageTest = ViewerTest;

const struct {
    const char* extension;
    unsigned long key;
    const char* capture;
    const char* format;
} formats[] = {
    {"png", XK_F4, "VarnoltPNG.png", "PNG"},
    {"tga", XK_F1, "VarnoltTGA.tga", "TGA"},
    {"bmp", XK_F2, "VarnoltBMP.bmp", "BMP"},
};

TEST_F(SaveImageTest, EachExtensionSavesWhatItsKeySavesOfTheSameSetup)
{
    const ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    writeFile(scratch.path + "/scene.txt", setup);
    ProgramOptions o = options();
    o.arguments = {scratch.path + "/scene.txt"};
    restart(o);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& f : formats) press(f.key);
    EXPECT_EQ(report(XK_F8).size(), 2u);

    for (const auto& f : formats) {
        SCOPED_TRACE(f.extension);
        const std::string name = std::string("scene.") + f.extension;
        const Outcome run = runToEnd({"--save-image", name, "scene.txt"}, scratch.path);
        EXPECT_EQ(run.status, "exit status 0");
        EXPECT_EQ(run.err, "");
        const std::string saved = readFile(scratch.path + "/" + name);
        EXPECT_FALSE(saved.empty());
        EXPECT_TRUE(saved == readFile(program.workingDirectory + "/" + f.capture))
            << name << " differs from " << f.capture;
        DecodedFile decoded;
        ASSERT_TRUE(decodeWithPillow(scratch.path + "/" + name, decoded));
        EXPECT_EQ(decoded.format, f.format);
        EXPECT_EQ(decoded.image.width, 301);
        EXPECT_EQ(decoded.image.height, 203);
    }
    // The PNG by a second decoder, against the TGA.
    RgbImage byNetpbm;
    DecodedFile tga;
    ASSERT_TRUE(decodeWithNetpbm(scratch.path + "/scene.png", byNetpbm));
    ASSERT_TRUE(decodeWithPillow(scratch.path + "/scene.tga", tga));
    EXPECT_EQ(countDifferentPixels(byNetpbm, tga.image, 0), 0);
    EXPECT_EQ(filesIn(scratch.path), (std::vector<std::string>{"scene.bmp", "scene.png", "scene.tga", "scene.txt"}));
}

TEST_F(SaveImageTest, GeometryGivesThePicturesSizeAndTheExtensionAnyCase)
{
    const ScratchDir scratch;
    writeFile(scratch.path + "/scene.txt", setup);
    const Outcome run = runToEnd({"-geometry", "250x180+30+40", "--save-image", "Scene.PNG", "scene.txt"}, scratch.path);
    EXPECT_EQ(run.status, "exit status 0");
    EXPECT_EQ(run.err, "");
    DecodedFile decoded;
    ASSERT_TRUE(decodeWithPillow(scratch.path + "/Scene.PNG", decoded));
    EXPECT_EQ(decoded.format, "PNG");
    EXPECT_EQ(decoded.image.width, 250);
    EXPECT_EQ(decoded.image.height, 180);

    // Without a setup, the picture at start-up is the first frame the window shows.
    const Outcome plain = runToEnd({"--save-image", "start.bmp"}, scratch.path);
    EXPECT_EQ(plain.status, "exit status 0");
    ASSERT_TRUE(decodeWithPillow(scratch.path + "/start.bmp", decoded));
    EXPECT_EQ(countDifferentPixels(decoded.image, frame, 3), 0)
        << "largest difference " << maxChannelDifference(decoded.image, frame);
}

// The window asks for the place 50, 50 and the setup's size, 301 by 203: the cover
// lies over all of it.
const WindowGeometry overTheWindow = {40, 40, 330, 230};

// A window that never shows is no reason to wait: covered by another client's window
// raised in a loop from before the program starts, iconic (under a window manager
// that keeps icons unmapped too), or off the screen, the picture is the one an
// unobstructed run saves, byte for byte.
TEST_F(SaveImageTest, AWindowThatNeverShowsSavesThePictureOfOneThatShows)
{
    const ScratchDir scratch;
    writeFile(scratch.path + "/scene.txt", setup);
    const Outcome plain = runToEnd({"--save-image", "plain.tga", "scene.txt"}, scratch.path);
    ASSERT_EQ(plain.status, "exit status 0");
    const std::string expected = readFile(scratch.path + "/plain.tga");
    ASSERT_EQ(expected.size(), 18u + 301 * 203 * 3);
    const struct {
        const char* what;
        std::vector<std::string> options;
        bool covered;
        bool managed;
    } cases[] = {
        {"covered by a window raised in a loop", {}, true, false},
        {"iconic", {"-iconic"}, false, false},
        {"off the screen", {"-geometry", "+3000+3000"}, false, false},
        {"iconic and covered", {"-iconic"}, true, false},
        {"iconic under a window manager", {"-sync", "-iconic"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--save-image", "hidden.tga", "scene.txt"});
        RaisedCover* cover = c.covered ? startRaisedCover(overTheWindow) : nullptr;
        IconWindowManager* manager = c.managed ? startIconWindowManager() : nullptr;
        const Outcome run = runToEnd(arguments, scratch.path);
        if (cover) {
            EXPECT_TRUE(stopRaisedCover(cover)) << "the cover was never raised";
        }
        if (manager) {
            EXPECT_EQ(stopIconWindowManager(manager), 1) << "the window did not become an icon";
        }
        EXPECT_EQ(run.status, "exit status 0");
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(readFile(scratch.path + "/hidden.tga") == expected) << "not the unobstructed picture";
        fs::remove(scratch.path + "/hidden.tga");
    }
}

// Twelve programs on one display, their windows covered as they start: each saves its
// picture, the right one, and ends.
TEST_F(SaveImageTest, TwelveAtOnceOnOneDisplayEachSaveTheirPicture)
{
    const ScratchDir scratch;
    writeFile(scratch.path + "/scene.txt", setup);
    const Outcome plain = runToEnd({"--save-image", "plain.png", "scene.txt"}, scratch.path);
    ASSERT_EQ(plain.status, "exit status 0");
    const std::string expected = readFile(scratch.path + "/plain.png");
    std::array<Program, 12> programs;
    RaisedCover* cover = startRaisedCover(overTheWindow);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const bool started = startInDirectory({"--save-image", "at-once-" + std::to_string(i) + ".png", "scene.txt"},
                                              scratch.path, programs[i]);
        ASSERT_TRUE(started);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(waitForExit(programs[i]));
        EXPECT_EQ(describeStatus(programs[i].status), "exit status 0");
        EXPECT_EQ(pendingStderr(programs[i]), "");
        stopProgram(programs[i]);
        EXPECT_TRUE(readFile(scratch.path + "/at-once-" + std::to_string(i) + ".png") == expected)
            << "not the picture of one program alone";
    }
    EXPECT_TRUE(stopRaisedCover(cover));
}

// The picture at --scale N, box-filtered N by N back to the window's size.
RgbImage shrunk(const RgbImage& large, int n)
{
    RgbImage small;
    small.width = large.width / n;
    small.height = large.height / n;
    small.rgb.resize(std::size_t(small.width) * small.height * 3);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < n; ++dy)
                    for (int dx = 0; dx < n; ++dx)
                        sum += large.rgb[(std::size_t(y * n + dy) * large.width + x * n + dx) * 3 + channel];
                small.rgb[(std::size_t(y) * small.width + x) * 3 + channel] =
                    static_cast<unsigned char>((sum + n * n / 2) / (n * n));
            }
    return small;
}

// --scale 2 and 4: the picture is that many times the window's size each way, and the
// scene (the readout hidden) shrunk back by a box filter is the picture at 1 but at
// the edges of the solids, which the finer picture smooths.
TEST_F(SaveImageTest, AScaledPictureIsTheSameSceneNTimesLarger)
{
    const ScratchDir scratch;
    writeFile(scratch.path + "/scene.txt", setup);
    const Outcome one = runToEnd({"--save-image", "one.png", "scene.txt"}, scratch.path);
    ASSERT_EQ(one.status, "exit status 0");
    DecodedFile atOne;
    ASSERT_TRUE(decodeWithPillow(scratch.path + "/one.png", atOne));
    for (const int n : {2, 4}) {
        SCOPED_TRACE(n);
        const std::string name = "scaled" + std::to_string(n) + ".png";
        const Outcome run = runToEnd({"--scale", std::to_string(n), "--save-image", name, "scene.txt"}, scratch.path);
        EXPECT_EQ(run.status, "exit status 0");
        EXPECT_EQ(run.err, "");
        DecodedFile scaled;
        ASSERT_TRUE(decodeWithPillow(scratch.path + "/" + name, scaled));
        ASSERT_EQ(scaled.image.width, 301 * n);
        ASSERT_EQ(scaled.image.height, 203 * n);
        const RgbImage back = shrunk(scaled.image, n);
        const int pixels = 301 * 203;
        // The edges of the solids, some 1% of the picture, differ most.
        EXPECT_LT(countDifferentPixels(back, atOne.image, 12), pixels * 2 / 100);
        EXPECT_LT(countDifferentPixels(back, atOne.image, 3), pixels * 3 / 100);
        // Drawn at the larger size, not the smaller one enlarged: blocks of n by n
        // pixels at the edges and along the shading are not of one colour.
        int mixedBlocks = 0;
        for (int y = 0; y < 203; ++y)
            for (int x = 0; x < 301; ++x) {
                const Rgb corner = pixelAt(scaled.image, x * n, y * n);
                bool mixed = false;
                for (int dy = 0; dy < n; ++dy)
                    for (int dx = 0; dx < n; ++dx) {
                        const Rgb p = pixelAt(scaled.image, x * n + dx, y * n + dy);
                        mixed = mixed || p.r != corner.r || p.g != corner.g || p.b != corner.b;
                    }
                mixedBlocks += mixed;
            }
        EXPECT_GT(mixedBlocks, pixels / 50);
    }
    // The solids, not the background alone, were compared.
    RgbImage filled = {301, 203, std::vector<unsigned char>(301 * 203 * 3, 0)};
    const Rgb corner = pixelAt(atOne.image, 0, 0);
    for (std::size_t i = 0; i < filled.rgb.size(); i += 3) {
        filled.rgb[i] = static_cast<unsigned char>(corner.r);
        filled.rgb[i + 1] = static_cast<unsigned char>(corner.g);
        filled.rgb[i + 2] = static_cast<unsigned char>(corner.b);
    }
    EXPECT_GT(countDifferentPixels(atOne.image, filled, 12), 301 * 203 / 20) << "too little of the scene to compare";
}

// A lesson's figure at --scale 2 against the same at 1: the compact readout's box, the
// term bars beside the pinned point and the mesh's lines are twice as large and twice
// as far from the corner, as the text is. Measured on the bars' parts of exact colours:
// the green channel's swatch (6 pixels square, 4 in from the bars' left edge, which is
// the box's, 4 from the window's), the clamp mark's column 109 right of the swatch; the
// box's lower left pixel 4 in from both edges; the mesh's edges and normals as thick
// as the scale (at each of their pixels the shorter of its row's and its column's run
// of that colour, most often), and the normals' pixels about four times as many, twice
// as long and twice as wide (twice as many where only the picture grew). The rows above
// the box follow the text's height (its line and the legend's three rows, each rounded
// by the font's hinting and with a pixel of dark edge whatever the scale): the swatch's
// row within 16 of twice its row at 1.
TEST_F(SaveImageTest, AScaledFigureHasItsReadoutBarsAndMeshTwiceAsLarge)
{
    const ScratchDir scratch;
    writeFile(scratch.path + "/figure.txt", "tavrosk setup 4\n"
                                            "background color: 0.1, 0.1, 0.2, 1\n"
                                            "window size: 420, 320\n"
                                            "mesh and normals: on\n"
                                            "mesh detail: 1/8\n"
                                            "readout: compact\n"
                                            "pinned point: front sphere, 0.34115, 0.06946, 0.19696\n");
    struct Measured {
        int width = 0, height = 0;
        int swatchLeft = -1, swatchRight = -1, swatchBottom = -1, swatchTop = -1;  // rows from the bottom
        int markColumn = -1;
        long normals = 0;
        int edgeThickness = 0, normalThickness = 0;
        bool boxCorner = false;
    };
    const auto measure = [&](int n) {
        Measured m;
        const std::string name = "figure" + std::to_string(n) + ".png";
        const Outcome run = runToEnd({"--scale", std::to_string(n), "--save-image", name, "figure.txt"}, scratch.path);
        EXPECT_EQ(run.status, "exit status 0");
        EXPECT_EQ(run.err, "");
        DecodedFile decoded;
        if (!decodeWithPillow(scratch.path + "/" + name, decoded)) return m;
        const RgbImage& image = decoded.image;
        m.width = image.width;
        m.height = image.height;
        const auto at = [&](int x, int row) { return pixelAt(image, x, image.height - 1 - row); };
        const auto is = [](Rgb p, int r, int g, int b) { return p.r == r && p.g == g && p.b == b; };
        for (int row = 0; row < image.height; ++row)
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = at(x, row);
                if (is(p, 0, 255, 0)) {
                    if (m.swatchLeft < 0 || x < m.swatchLeft) m.swatchLeft = x;
                    m.swatchRight = std::max(m.swatchRight, x);
                    if (m.swatchBottom < 0) m.swatchBottom = row;
                    m.swatchTop = row;
                }
                m.normals += is(p, 0, 204, 255);
            }
        // The thickness most of a colour's pixels have.
        const auto thickness = [&](int r, int g, int b) {
            std::map<int, long> counts;
            for (int row = 0; row < image.height; ++row)
                for (int x = 0; x < image.width; ++x) {
                    if (!is(at(x, row), r, g, b)) continue;
                    int across = 1, up = 1;
                    for (int k = x - 1; k >= 0 && is(at(k, row), r, g, b); --k) ++across;
                    for (int k = x + 1; k < image.width && is(at(k, row), r, g, b); ++k) ++across;
                    for (int k = row - 1; k >= 0 && is(at(x, k), r, g, b); --k) ++up;
                    for (int k = row + 1; k < image.height && is(at(x, k), r, g, b); ++k) ++up;
                    ++counts[std::min(across, up)];
                }
            int most = 0;
            for (const auto& [t, count] : counts)
                if (most == 0 || count > counts[most]) most = t;
            return most;
        };
        m.edgeThickness = thickness(217, 217, 217);
        m.normalThickness = thickness(0, 204, 255);
        // The clamp mark crosses the gap just above the green bar.
        if (m.swatchTop >= 0)
            for (int x = m.swatchRight; x < image.width && m.markColumn < 0; ++x)
                if (is(at(x, m.swatchTop + 1), 255, 60, 60)) m.markColumn = x;
        const int margin = 4 * n;
        m.boxCorner = is(at(margin, margin), 26, 26, 31) && !is(at(margin - 1, margin), 26, 26, 31) &&
                      !is(at(margin, margin - 1), 26, 26, 31);
        return m;
    };
    const Measured one = measure(1), two = measure(2);
    ASSERT_EQ(one.width, 420);
    ASSERT_EQ(two.width, 840);
    ASSERT_EQ(two.height, 640);
    EXPECT_TRUE(one.boxCorner);
    EXPECT_TRUE(two.boxCorner);
    ASSERT_GE(one.swatchLeft, 0) << "no bars";
    ASSERT_GE(two.swatchLeft, 0) << "no bars";
    EXPECT_EQ(one.swatchLeft, 4 + 4);
    EXPECT_EQ(one.swatchRight - one.swatchLeft + 1, 6);
    EXPECT_EQ(one.swatchTop - one.swatchBottom + 1, 6);
    EXPECT_EQ(two.swatchLeft, 2 * one.swatchLeft);
    EXPECT_EQ(two.swatchRight - two.swatchLeft + 1, 2 * 6);
    EXPECT_EQ(two.swatchTop - two.swatchBottom + 1, 2 * 6);
    EXPECT_NEAR(two.swatchBottom, 2 * one.swatchBottom, 16);
    EXPECT_EQ(one.markColumn - one.swatchLeft, 109);
    EXPECT_EQ(two.markColumn - two.swatchLeft, 2 * 109);
    EXPECT_EQ(one.edgeThickness, 1);
    EXPECT_EQ(two.edgeThickness, 2);
    EXPECT_EQ(two.normalThickness, 2 * one.normalThickness) << one.normalThickness;
    ASSERT_GT(one.normals, 300);
    EXPECT_NEAR(double(two.normals) / one.normals, 4, 0.8) << one.normals << " and " << two.normals;
}

// A picture larger than OpenGL draws: exit status 2 and one line, and no file; the
// window is 3000 pixels wide, so --scale 8 asks for 24000, more than any renderer here
// draws. The largest window the viewer keeps, 16384 pixels wide, saves at its size.
TEST_F(SaveImageTest, APictureLargerThanOpenGLDrawsIsRefused)
{
    const ScratchDir scratch;
    const Outcome widest = runToEnd({"-geometry", "16384x50", "--save-image", "widest.tga"}, scratch.path);
    EXPECT_EQ(widest.status, "exit status 0");
    EXPECT_EQ(widest.err, "");
    const std::string tga = readFile(scratch.path + "/widest.tga");
    ASSERT_EQ(tga.size(), 18u + 16384 * 50 * 3);
    EXPECT_EQ(static_cast<unsigned char>(tga[12]) | static_cast<unsigned char>(tga[13]) << 8, 16384);
    EXPECT_EQ(static_cast<unsigned char>(tga[14]) | static_cast<unsigned char>(tga[15]) << 8, 50);
    fs::remove(scratch.path + "/widest.tga");

    const Outcome run = runToEnd({"-geometry", "3000x100", "--scale", "8", "--save-image", "wide.png"}, scratch.path);
    EXPECT_EQ(run.status, "exit status 2");
    EXPECT_EQ(run.err.rfind("tavrosk: --scale 8 makes a picture of 24000 x 800 pixels, larger than OpenGL draws here (at most ", 0), 0u)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(filesIn(scratch.path).empty());
}

// A server grabbed by another client answers no one else, the program's connection
// neither: --save-image gives up once its seconds are over (TAVROSK_SAVE_TIMEOUT's 2
// here, rather than 10), in one line. A value that is not a whole number of seconds
// from 1 to 3600 is refused before the display is opened.
TEST_F(SaveImageTest, AWindowSystemThatNeverAnswersEndsTheSaveWithinItsBound)
{
    const ScratchDir scratch;
    for (const char* value : {"0", "3601", "", "2s", "-1", "99999999999999999999"}) {
        const std::string entry = std::string("TAVROSK_SAVE_TIMEOUT=") + value;
        ProgramOptions o;
        o.path = TAVROSK_PATH;
        o.arguments = {"--save-image", "never.png"};
        o.workingDirectory = scratch.path;
        o.environment = {entry};
        Program refused;
        ASSERT_TRUE(startProgram(o, refused));
        ASSERT_TRUE(waitForExit(refused)) << entry;
        EXPECT_EQ(describeStatus(refused.status), "exit status 2") << entry;
        EXPECT_EQ(pendingStderr(refused), "tavrosk: TAVROSK_SAVE_TIMEOUT is \"" + std::string(value) +
                                              "\": it takes a whole number of seconds from 1 to 3600\n");
        stopProgram(refused);
    }
    EXPECT_TRUE(filesIn(scratch.path).empty());

    grabServer(x);
    ProgramOptions o;
    o.path = TAVROSK_PATH;
    o.arguments = {"--save-image", "never.png"};
    o.workingDirectory = scratch.path;
    o.environment = {"TAVROSK_SAVE_TIMEOUT=2"};
    Program waiting;
    const bool started = startProgram(o, waiting);
    const bool ended = started && waitForExit(waiting);
    ungrabServer(x);
    ASSERT_TRUE(started);
    ASSERT_TRUE(ended) << "still running with the server grabbed";
    EXPECT_EQ(describeStatus(waiting.status), "exit status 1");
    EXPECT_EQ(pendingStderr(waiting),
              "tavrosk: --save-image drew no frame within 2 seconds: no answer from the window system\n");
    stopProgram(waiting);
    EXPECT_TRUE(filesIn(scratch.path).empty());
}

// Each failure: one line, exit status 1, the older file whole and nothing else left.
TEST_F(SaveImageTest, ASaveThatFailsIsOneLineAndStatus1AndKeepsTheOlderFile)
{
    const SmallFileSystem disk;
    const struct {
        const char* what;
        const char* name;
        void (*adjust)(ProgramOptions&);
        bool fullDisk;
        std::string line;
    } cases[] = {
        {"an unwritable directory", "shiny.png", [](ProgramOptions& o) { o.readOnlyDirectory = true; }, false,
         "tavrosk: could not save shiny.png: Permission denied\n"},
        {"a file-size limit in the middle of the PNG", "shiny.png",
         [](ProgramOptions& o) { o.fileSizeLimit = 2000; }, false, "tavrosk: could not save shiny.png: File too large\n"},
        {"a file-size limit in the middle of the TGA", "shiny.tga",
         [](ProgramOptions& o) { o.fileSizeLimit = 50000; }, false, "tavrosk: could not save shiny.tga: File too large\n"},
        {"a full disk", "shiny.png", nullptr, true, "tavrosk: could not save shiny.png: No space left on device\n"},
        {"a directory that does not exist", "out/shiny.bmp", nullptr, false,
         "tavrosk: could not save out/shiny.bmp: the directory out does not exist\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir scratch;
        std::string directory = scratch.path;
        if (c.fullDisk) {
            if (!disk.mounted) {
                ADD_FAILURE() << "cannot mount a small file system here: " << std::strerror(errno);
                continue;
            }
            directory = disk.path;
        }
        writeFile(directory + "/scene.txt", setup);
        std::vector<std::string> left = {"scene.txt"};
        const bool older = std::string(c.name).find('/') == std::string::npos;
        if (older) {
            writeFile(directory + "/" + c.name, "an older picture");
            left.push_back(c.name);
        }
        if (c.fullDisk) {
            ASSERT_TRUE(disk.fill("filler"));
            left.push_back("filler");
        }
        std::sort(left.begin(), left.end());
        const Outcome run = runToEnd({"--save-image", c.name, "scene.txt"}, directory, c.adjust);
        EXPECT_EQ(run.status, "exit status 1");
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(filesIn(directory), left);
        if (older) {
            EXPECT_EQ(readFile(directory + "/" + c.name), "an older picture");
        }
        if (c.fullDisk) {
            for (const std::string& name : filesIn(directory)) fs::remove(directory + "/" + name);
        }
    }
}

// The README's example of a pinned point is a pixel of the surface it names, so that
// the picture shows its explanation: F3's card, in the colour of the readout's box,
// which without the pin only the readout's own box has, and a pin without its
// explanation only that box and the term bars' box.
TEST_F(SaveImageTest, TheReadmesExamplePinShowsItsExplanation)
{
    const std::string readme = readFile(README_PATH);
    const std::string start = "`pinned point: ";
    const std::size_t at = readme.find(start + "front sphere, ");
    ASSERT_NE(at, std::string::npos) << "no example pin in the README";
    const std::string line = readme.substr(at + 1, readme.find('`', at + 1) - at - 1);
    const ScratchDir scratch;
    const auto boxPixels = [&](const std::string& pin) {
        writeFile(scratch.path + "/pin.txt", "tavrosk setup 5\nreadout: shown\n" + pin + "\n");
        const Outcome run = runToEnd({"--save-image", "pin.png", "pin.txt"}, scratch.path);
        EXPECT_EQ(run.status, "exit status 0") << run.err;
        DecodedFile decoded;
        if (!decodeWithPillow(scratch.path + "/pin.png", decoded)) return 0;
        int count = 0;
        for (int y = 0; y < decoded.image.height; ++y)
            for (int x = 0; x < decoded.image.width; ++x) {
                const Rgb p = pixelAt(decoded.image, x, y);
                count += p.r == 26 && p.g == 26 && p.b == 31;
            }
        return count;
    };
    const int unpinned = boxPixels("pinned point: none");
    const int pinned = boxPixels(line);
    // The term bars' box, drawn for any pin, is some 170 by 100 pixels at start-up's
    // text size; the card some 260 by 130 more.
    EXPECT_GT(pinned - unpinned, 170 * 100 + 260 * 130 / 2) << line;
}

// Memory that runs out, for the whole process (its address space limited, with
// llvmpipe's threads fixed at two so that the limits mean the same on any machine),
// at limits from where Mesa cannot make the picture at all to where it makes it
// whole: each run saves the very picture that an unlimited run saves, or fails with
// one line (Mesa's own words may come before it where Mesa ends the process) and
// leaves the older file as it was. Never a wrong picture with status 0.
TEST_F(SaveImageTest, MemoryThatRunsOutNeverSavesAWrongPicture)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory takes more address space than any limit here";
#endif
    const ScratchDir scratch;
    writeFile(scratch.path + "/large.txt", "tavrosk setup 5\nwindow size: 8192, 8192\n");
    static std::string limit;
    const auto limited = [](ProgramOptions& o) {
        o.environment.push_back("LP_NUM_THREADS=2");
        if (limit.empty()) return;
        o.arguments.insert(o.arguments.begin(), {"--as=" + limit, o.path});
        o.path = "/usr/bin/prlimit";
    };
    limit.clear();
    const Outcome whole = runToEnd({"--save-image", "whole.png", "large.txt"}, scratch.path, limited);
    ASSERT_EQ(whole.status, "exit status 0") << whole.err;
    const std::string picture = readFile(scratch.path + "/whole.png");
    int failed = 0;
    for (const char* megabytes : {"1000", "1250", "1500", "1750", "2000"}) {
        limit = std::string(megabytes) + "000000";
        SCOPED_TRACE(limit);
        writeFile(scratch.path + "/limited.png", "an older picture");
        const Outcome run = runToEnd({"--save-image", "limited.png", "large.txt"}, scratch.path, limited);
        if (run.status == "exit status 0") {
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(readFile(scratch.path + "/limited.png") == picture) << "a different picture saved";
            continue;
        }
        ++failed;
        const std::size_t lastLine = run.err.rfind('\n', run.err.size() - 2);
        const std::string last = run.err.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
        EXPECT_EQ(last.rfind("tavrosk: ", 0), 0u) << run.err;
        if (run.status == "exit status 1") {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        EXPECT_EQ(readFile(scratch.path + "/limited.png"), "an older picture") << run.status << ": " << run.err;
    }
    // At 1 GB Mesa has no room for a picture of 8192 by 8192.
    EXPECT_GT(failed, 0);
}

// F4 where the PNG cannot be saved: the reason in one line, the older file whole, and
// the program goes on and saves once it can.
TEST_F(SaveImageTest, F4ThatCannotSaveSaysWhyKeepsTheOlderFileAndGoesOn)
{
    const SmallFileSystem disk;
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const struct {
        const char* what;
        unsigned long fileSizeLimit;
        bool fullDisk;
        bool withoutPermissionOverride;
        const char* reason;
    } cases[] = {
        {"a file-size limit in the middle of the file", 3000, false, false, "File too large"},
        {"an older file that may not be written", 0, false, true, "Permission denied"},
        // Last: the program must end before the file system is detached.
        {"a full disk", 0, true, false, "No space left on device"},
    };
    const std::string older = "an older picture";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramOptions o = options();
        o.fileSizeLimit = c.fileSizeLimit;
        o.withoutPermissionOverride = c.withoutPermissionOverride;
        if (c.fullDisk) o.workingDirectory = disk.path;
        restart(o);
        ASSERT_FALSE(HasFatalFailure());
        const std::string path = program.workingDirectory + "/VarnoltPNG.png";
        writeFile(path, older);
        if (c.withoutPermissionOverride) chmod(path.c_str(), 0444);
        std::vector<std::string> left = {"VarnoltPNG.png"};
        if (c.fullDisk) {
            ASSERT_TRUE(disk.fill("filler"));
            left.push_back("filler");
        }
        press(XK_F4);
        std::string line;
        ASSERT_TRUE(readStderrLine(program, line));
        EXPECT_EQ(line, std::string("tavrosk: could not save VarnoltPNG.png: ") + c.reason);
        EXPECT_EQ(report(XK_F10), initialLightReport);
        EXPECT_EQ(filesIn(program.workingDirectory), left);
        EXPECT_EQ(readFile(path), older);
        if (c.fullDisk) {
            // With room again, F4 saves.
            fs::remove(disk.path + "/filler");
            press(XK_F4);
            EXPECT_EQ(report(XK_F10), initialLightReport);
            DecodedFile decoded;
            EXPECT_TRUE(decodeWithPillow(path, decoded));
            EXPECT_EQ(decoded.format, "PNG");
            fs::remove(path);
            // Before the file system is detached.
            TearDown();
            window = 0;
        }
        EXPECT_EQ(pendingStderr(program), "");
    }
}

// The value after a label on one of these lines: "point: 0.1, 0.2, 0.3" gives the three
// numbers after "point: ".
bool pointAfter(const std::vector<std::string>& lines, const std::string& label, double p[3])
{
    for (const std::string& line : lines)
        if (line.rfind(label, 0) == 0)
            return std::sscanf(line.c_str() + label.size(), "%lf, %lf, %lf", &p[0], &p[1], &p[2]) == 3;
    return false;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A lesson's figure: F3 pins a point of the front sphere over the mesh, F11 shows the
// readout, and F5 keeps both. A fresh program started with that file draws, for F4,
// the very file the first one saved, and --save-image of the file saves what F4
// saves of it; the same file without its pin draws another. Ctrl+z takes back F11,
// then the pin.
TEST_F(SaveImageTest, ALessonsPinAndReadoutComeBackInAFreshProgramAndInASavedImage)
{
    press(XK_End);  // the mesh, over which the triangle under the pin is marked
    movePointer(x, window, 200, 260);
    press(XK_F3);
    std::vector<std::string> account;
    ASSERT_TRUE(readReport(program, account));
    ASSERT_GE(account.size(), 3u);
    ASSERT_EQ(account[2], "surface: front sphere");
    press(XK_F11);
    press(XK_F5);
    press(XK_F4);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    const std::string lesson = readFile(program.workingDirectory + "/VarnoltSetup.txt");
    const std::string figure = readFile(program.workingDirectory + "/VarnoltPNG.png");
    ASSERT_FALSE(figure.empty());
    const std::vector<std::string> lines = linesOf(lesson);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "readout: shown"), lines.end()) << lesson;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mesh and normals: on"), lines.end()) << lesson;
    // The point F3 gave to four decimals, on the sphere of radius 0.4 about the origin.
    double pinned[3], told[3];
    ASSERT_TRUE(pointAfter(lines, "pinned point: front sphere, ", pinned)) << lesson;
    ASSERT_TRUE(pointAfter(account, "point: ", told));
    EXPECT_NEAR(std::sqrt(pinned[0] * pinned[0] + pinned[1] * pinned[1] + pinned[2] * pinned[2]), 0.4, 1e-9);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pinned[i], told[i], 0.00005);

    press(XK_z, controlKey);
    press(XK_z, controlKey);
    press(XK_F5);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    const std::vector<std::string> undone = linesOf(readFile(program.workingDirectory + "/VarnoltSetup.txt"));
    EXPECT_NE(std::find(undone.begin(), undone.end(), "readout: hidden"), undone.end());
    EXPECT_NE(std::find(undone.begin(), undone.end(), "pinned point: none"), undone.end());

    const ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    writeFile(scratch.path + "/lesson.txt", lesson);
    ProgramOptions o = options();
    o.arguments = {scratch.path + "/lesson.txt"};
    restart(o);
    ASSERT_FALSE(HasFatalFailure());
    // The readout's headline names the run's last change, which no setup keeps: at
    // first the settings at start-up, as --save-image draws them, and after F5 its save,
    // as the first program's F4 drew it.
    press(XK_F4);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    const std::string fresh = readFile(program.workingDirectory + "/VarnoltPNG.png");
    press(XK_F5);
    press(XK_F4);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    EXPECT_TRUE(readFile(program.workingDirectory + "/VarnoltPNG.png") == figure)
        << "the fresh program's F4 differs from the first one's";

    const Outcome run = runToEnd({"--save-image", "figure.png", "lesson.txt"}, scratch.path);
    EXPECT_EQ(run.status, "exit status 0");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fresh.empty());
    EXPECT_TRUE(readFile(scratch.path + "/figure.png") == fresh) << "--save-image differs from F4";

    std::string unpinned = lesson;
    const std::size_t at = unpinned.find("pinned point: ");
    unpinned.replace(at, unpinned.find('\n', at) - at, "pinned point: none");
    writeFile(scratch.path + "/plain.txt", unpinned);
    EXPECT_EQ(runToEnd({"--save-image", "plain.png", "plain.txt"}, scratch.path).status, "exit status 0");
    const std::string plain = readFile(scratch.path + "/plain.png");
    EXPECT_FALSE(plain.empty());
    EXPECT_FALSE(plain == fresh) << "the pin drew nothing";
}

// Side by side, from a setup: F3 at the same pixel of either picture explains the same
// point and names the picture's half; F4 holds what the window shows, the very file
// that --save-image saves of the setup, and there each picture is whole, the picture
// that a window of its size (249 by 249, 126 rows below the top of the window of 500,
// the right one from column 251) saves in the vertices or the pixels view, with the
// split's white line between.
TEST_F(SaveImageTest, SideBySideHoldsBothWholePicturesAndF3ExplainsEither)
{
    const ScratchDir scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::string lesson = "tavrosk setup 5\nmesh detail: 1/4\nlight spot cutoff: 30\n";
    writeFile(scratch.path + "/both.txt", lesson + "view: side by side\n");
    writeFile(scratch.path + "/vertices.txt", lesson + "view: vertices\nwindow size: 249, 249\n");
    writeFile(scratch.path + "/pixels.txt", lesson + "view: pixels\nwindow size: 249, 249\n");
    ProgramOptions o = options();
    o.arguments = {scratch.path + "/both.txt"};
    restart(o);
    ASSERT_FALSE(HasFatalFailure());

    std::vector<std::string> accounts[2];
    for (int half = 0; half < 2; ++half) {
        movePointer(x, window, 121 + 251 * half, 126 + 113);
        press(XK_F3);
        ASSERT_TRUE(readReport(program, accounts[half]));
        ASSERT_GE(accounts[half].size(), 4u);
        EXPECT_EQ(accounts[half][1], "pixel: " + std::to_string(121 + 251 * half) + ", 239");
        EXPECT_EQ(accounts[half][3], "surface: front sphere");
    }
    EXPECT_EQ(accounts[0][2], "view: side by side, left half: lit at the vertices (OpenGL)");
    EXPECT_EQ(accounts[1][2], "view: side by side, right half: lit at every pixel (the equation)");
    const auto pointOf = [](const std::vector<std::string>& account) {
        const auto line = std::find_if(account.begin(), account.end(),
                                       [](const std::string& l) { return l.rfind("point: ", 0) == 0; });
        return line == account.end() ? std::string() : *line;
    };
    EXPECT_FALSE(pointOf(accounts[0]).empty());
    EXPECT_EQ(pointOf(accounts[0]), pointOf(accounts[1]));
    press(XK_F4);
    EXPECT_EQ(report(XK_F8).size(), 2u);

    for (const char* name : {"both", "vertices", "pixels"}) {
        const Outcome run = runToEnd({"--save-image", std::string(name) + ".png", std::string(name) + ".txt"},
                                     scratch.path);
        EXPECT_EQ(run.status, "exit status 0") << name;
        EXPECT_EQ(run.err, "") << name;
    }
    EXPECT_TRUE(readFile(scratch.path + "/both.png") == readFile(program.workingDirectory + "/VarnoltPNG.png"))
        << "--save-image differs from F4";
    RgbImage both, vertices, pixels;
    ASSERT_TRUE(decodeWithNetpbm(scratch.path + "/both.png", both));
    ASSERT_TRUE(decodeWithNetpbm(scratch.path + "/vertices.png", vertices));
    ASSERT_TRUE(decodeWithNetpbm(scratch.path + "/pixels.png", pixels));
    ASSERT_EQ(both.width, 500);
    ASSERT_EQ(vertices.width, 249);
    int leftDiffers = 0, rightDiffers = 0, halvesDiffer = 0, line = 0;
    const auto far = [](Rgb a, Rgb b, int tolerance) {
        return std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance;
    };
    for (int y = 0; y < 249; ++y)
        for (int column = 0; column < 249; ++column) {
            const Rgb left = pixelAt(both, column, 126 + y), right = pixelAt(both, 251 + column, 126 + y);
            leftDiffers += far(left, pixelAt(vertices, column, y), 1);
            rightDiffers += far(right, pixelAt(pixels, column, y), 1);
            halvesDiffer += far(left, right, 16);
        }
    for (int y = 0; y < 500; ++y)
        for (int column : {249, 250}) {
            const Rgb p = pixelAt(both, column, y);
            line += p.r == 255 && p.g == 255 && p.b == 255;
        }
    EXPECT_EQ(leftDiffers, 0);
    EXPECT_EQ(rightDiffers, 0);
    EXPECT_GT(halvesDiffer, 100) << "the two pictures are one";
    EXPECT_EQ(line, 1000);
}

}  // namespace
