// The setup keys and a setup named on the command line, through the real program: a
// seeded walk of keys, drags, menu choices and resizes saved with F5 comes back whole
// in a fresh program started with the file, and in the same program with F6; a file
// that cannot be read or saved changes nothing and loses nothing.
#include "small_file_system.h"
#include "test_files.h"
#include "viewer_fixture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

const char* const setupName = "VarnoltSetup.txt";

// Keys as a person presses them, with the modifiers that select each table.
struct WalkKey {
    unsigned long keysym;
    unsigned modifiers;
};

std::vector<WalkKey> walkKeys()
{
    std::vector<WalkKey> keys;
    for (unsigned long letter : {XK_q, XK_w, XK_e, XK_t, XK_y, XK_u, XK_o, XK_p, XK_a, XK_s, XK_d, XK_g,
                                 XK_h, XK_j, XK_x, XK_c, XK_v, XK_b, XK_k, XK_l, XK_m, XK_n})
        for (Modifier modifiers : {noModifiers, shiftKey, controlKey, altKey})
            keys.push_back({letter, modifiers});
    for (unsigned long symbol : {XK_bracketleft, XK_braceleft, XK_backslash, XK_bar, XK_plus, XK_minus})
        keys.push_back({symbol, noModifiers});
    for (unsigned long arrow : {XK_Left, XK_Right, XK_Up, XK_Down})
        for (Modifier modifiers : {noModifiers, controlKey}) keys.push_back({arrow, modifiers});
    for (unsigned long f : {XK_F4, XK_F5, XK_F6})
        for (Modifier modifiers : {controlKey, altKey}) keys.push_back({f, modifiers});
    return keys;
}

const int menuChoices[] = {
    menuRedPlastic,  menuBrass,          menuResetLight,       menuFlatShading,      menuSmoothShading,
    menuInfiniteViewer, menuOneSidedLighting, menuDirectionalLight, menuLocalViewer,
    menuFirstMaterial + 8,  // Chrome
};

class SetupTest : public ViewerTest {
protected:
    // A seeded walk through what a person can do: keys of every table, pressed a
    // few times each, drags, menu choices and resizes.
    void walk(unsigned seed, int actions)
    {
        std::mt19937 rng(seed);
        const std::vector<WalkKey> keys = walkKeys();
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
        for (int i = 0; i < actions; ++i) {
            const int kind = pick(0, 19);
            if (kind < 14) {
                const WalkKey& k = keys[static_cast<std::size_t>(pick(0, static_cast<int>(keys.size()) - 1))];
                for (int n = pick(1, 8); n > 0; --n) press(k.keysym, k.modifiers);
            } else if (kind < 17) {
                const int w = frame.width, h = frame.height;
                drag(x, window, 1, pick(0, w - 1), pick(0, h - 1), pick(0, w - 1), pick(0, h - 1), pick(1, 4));
            } else if (kind < 19) {
                chooseFromMenu(menuChoices[pick(0, static_cast<int>(std::size(menuChoices)) - 1)]);
            } else {
                ASSERT_TRUE(resizeWindow(x, window, pick(200, 700), pick(200, 600), frame));
            }
            ASSERT_FALSE(HasFatalFailure());
        }
    }

    // Once a report pressed after it has come, the program has done the key before.
    void pressAndSync(unsigned long keysym)
    {
        press(keysym);
        EXPECT_EQ(report(XK_F8).size(), 2u);
    }

    // The frame once every frame asked for is drawn.
    RgbImage settledFrame()
    {
        settle();
        RgbImage image;
        EXPECT_TRUE(waitForRedraw(x, window, image));
        return image;
    }

    // Until a frame at the size, which the program gives its window itself.
    bool waitForSize(int width, int height)
    {
        RgbImage image;
        return waitForFrameAtSize(x, window, width, height, image);
    }

    std::string setupPath() const { return program.workingDirectory + "/" + setupName; }

    // Ends the program and starts another from a setup of this text, named on its
    // command line; the file is gone again once the program has read it.
    void restartFrom(const std::string& text)
    {
        const ScratchDir scratch;
        ASSERT_FALSE(scratch.path.empty());
        const std::string file = scratch.path + "/class.txt";
        writeFile(file, text);
        ProgramOptions o = options();
        o.arguments = {file};
        restart(o);
    }
};

void expectSamePicture(const RgbImage& expected, const RgbImage& actual)
{
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    EXPECT_EQ(countDifferentPixels(actual, expected, 2), 0)
        << "largest difference " << maxChannelDifference(actual, expected);
}

// The lines of a saved setup for the view, the mesh and the floor.
std::string viewLines(const std::string& saved)
{
    const std::size_t at = saved.find("view: "), end = saved.find("readout: ");
    return at == std::string::npos ? saved : saved.substr(at, end == std::string::npos ? end : end - at);
}

// Home, End, Page Up and Insert, as a person presses them, and the View menu's
// entries reach the file F5 saves; each is one step that Ctrl+z takes back.
TEST_F(SetupTest, TheViewsKeysAndMenuAreSavedAndUndone)
{
    for (unsigned long key : {XK_Home, XK_Home, XK_End, XK_Prior, XK_Prior, XK_Insert}) press(key);
    pressAndSync(XK_F5);
    EXPECT_EQ(viewLines(readFile(setupPath())), "view: difference\nmesh and normals: on\nmesh detail: 4\nfloor: on\n"
              "floor material: grey\nspot edge: on\n");
    chooseFromMenu(menuSplitView);
    chooseFromMenu(menuCoarserMesh);
    chooseFromMenu(menuHideFloor);
    pressAndSync(XK_F5);
    EXPECT_EQ(viewLines(readFile(setupPath())), "view: split\nmesh and normals: on\nmesh detail: 2\nfloor: off\n"
              "floor material: grey\nspot edge: on\n");
    for (int i = 0; i < 9; ++i) press(XK_z, controlKey);
    pressAndSync(XK_F5);
    EXPECT_EQ(viewLines(readFile(setupPath())), "view: vertices\nmesh and normals: off\nmesh detail: 1\nfloor: off\n"
              "floor material: grey\nspot edge: on\n");
    EXPECT_EQ(pendingStderr(program), "");
}

TEST_F(SetupTest, AWalkSavedWithF5IsWhereAFreshProgramStartedWithTheFileBegins)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("walk " + std::to_string(seed));
        if (seed > 1) restart(options());
        walk(seed, 40);
        ASSERT_FALSE(HasFatalFailure());
        const RgbImage before = settledFrame();
        const Reports reports = allReports();
        pressAndSync(XK_F5);
        const std::string saved = readFile(setupPath());
        ASSERT_EQ(saved.rfind("tavrosk setup 6\n", 0), 0u) << saved;

        restartFrom(saved);
        ASSERT_FALSE(HasFatalFailure());
        // The first frame is drawn from the setup, at its window size.
        ASSERT_EQ(frame.width, before.width);
        ASSERT_EQ(frame.height, before.height);
        EXPECT_EQ(allReports(), reports);
        expectSamePicture(before, settledFrame());

        pressAndSync(XK_F5);
        EXPECT_EQ(readFile(setupPath()), saved);
        EXPECT_EQ(pendingStderr(program), "");
    }
}

TEST_F(SetupTest, F6BringsBackWhatF5SavedWindowSizeToo)
{
    walk(4, 30);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(resizeWindow(x, window, 420, 380, frame));
    const RgbImage saved = settledFrame();
    const Reports reports = allReports();
    pressAndSync(XK_F5);

    walk(5, 30);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(resizeWindow(x, window, 610, 290, frame));
    ASSERT_NE(allReports(), reports);

    // The keys' focus follows the pointer: it is put where the window has it at either
    // size before F6 shrinks the window under it.
    movePointer(x, window, 10, 10);
    pressAndSync(XK_F6);
    ASSERT_TRUE(waitForSize(420, 380)) << "the window did not take the saved size";
    EXPECT_EQ(allReports(), reports);
    expectSamePicture(saved, settledFrame());
    EXPECT_EQ(pendingStderr(program), "");
}

// F5 saves the size that F6 asked the window for, also before the window has it.
// The keys follow F6 before the window has shrunk, so the pointer, which gives them
// the focus, is put where the window has it at either size.
TEST_F(SetupTest, F5RightAfterF6SavesTheSizeF6AskedFor)
{
    writeFile(setupPath(), "tavrosk setup 1\nwindow size: 320, 240\n");
    movePointer(x, window, 10, 10);
    press(XK_F6);
    press(XK_F5);
    EXPECT_EQ(report(XK_F8).size(), 2u);
    const std::string saved = readFile(setupPath());
    EXPECT_EQ(saved.rfind("tavrosk setup 6\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("\nwindow size: 320, 240\n"), std::string::npos) << saved;
    EXPECT_EQ(pendingStderr(program), "");
}

// A setup's global ambient light reaches the picture: with the light dark, the front
// sphere shows its ambient reflectance times the scene's ambient light alone.
TEST_F(SetupTest, ASetupsSceneAmbientLightsThePicture)
{
    restartFrom("tavrosk setup 1\n"
                "light diffuse: 0, 0, 0, 1\n"
                "light specular: 0, 0, 0, 1\n"
                "material ambient: 1, 1, 1, 1\n"
                "scene ambient color: 0.6, 0.4, 0.2, 1\n");
    ASSERT_FALSE(HasFatalFailure());
    const RgbImage picture = settledFrame();
    const Rgb centre = pixelAt(picture, picture.width / 2, picture.height / 2);
    EXPECT_NEAR(centre.r, 153, 2);
    EXPECT_NEAR(centre.g, 102, 2);
    EXPECT_NEAR(centre.b, 51, 2);
}

// A colour written as red, green and blue has alpha 1, in a file named on the
// command line and in one that F6 reads over an alpha of 0.5; F5 writes all four.
TEST_F(SetupTest, AColourOfThreeValuesHasAlpha1)
{
    restartFrom("tavrosk setup 2\n"
                "material diffuse: 0.2, 0.4, 0.6, 0.5\n"
                "background color: 0, 0, 1\n");
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> material = initialMaterialReport;
    material[2] = "diffuse: 0.2, 0.4, 0.6, 0.5";
    EXPECT_EQ(report(XK_F9), material);
    EXPECT_EQ(report(XK_F8), (std::vector<std::string>{"Background Color ", "Background Color: 0, 0, 1, 1"}));
    const Rgb corner = pixelAt(settledFrame(), 0, 0);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(corner.b, 255);

    writeFile(setupPath(), "tavrosk setup 2\nmaterial diffuse: 0.2, 0.4, 0.6\n");
    pressAndSync(XK_F6);
    material[2] = "diffuse: 0.2, 0.4, 0.6, 1";
    EXPECT_EQ(report(XK_F9), material);
    pressAndSync(XK_F5);
    const std::string saved = readFile(setupPath());
    EXPECT_NE(saved.find("\nmaterial diffuse: 0.2, 0.4, 0.6, 1\n"), std::string::npos) << saved;
    EXPECT_EQ(pendingStderr(program), "");
}

// The text of a setup with many changes before its fault: a file read line by line
// and applied as it goes would show them.
std::string changedSetupWith(const std::string& faultyLine)
{
    return "tavrosk setup 1\n"
           "background color: 1, 1, 1, 1\n"
           "material diffuse: 0, 0, 1, 1\n"
           "camera distance: 2\n"
           "shade model: flat\n"
           "window size: 300, 200\n" +
           faultyLine + "\n";
}

TEST_F(SetupTest, F6WithAFileThatCannotBeReadSaysWhyAndChangesNothing)
{
    walk(6, 20);
    ASSERT_FALSE(HasFatalFailure());
    const RgbImage before = settledFrame();
    const Reports reports = allReports();

    enum class Kind { file, directory, fifo };
    const struct {
        std::string contents;  // empty: no file at all
        Kind kind;
        std::string line;
    } cases[] = {
        {"", Kind::file, "could not read VarnoltSetup.txt: No such file or directory"},
        {"", Kind::directory, "could not read VarnoltSetup.txt: Is a directory"},
        // Nothing ever writes to it: a program that waited for it would not answer.
        {"", Kind::fifo, "could not read VarnoltSetup.txt: not a regular file"},
        {changedSetupWith("material shininess: 2000"), Kind::file,
         "VarnoltSetup.txt:7: material shininess 2000 is outside 1 to 1000"},
        {changedSetupWith("camera distance: 3"), Kind::file,
         "VarnoltSetup.txt:7: camera distance is given twice (first on line 4)"},
        {changedSetupWith("light spot cutoff: nan"), Kind::file,
         "VarnoltSetup.txt:7: light spot cutoff: \"nan\" is not a decimal number"},
        {changedSetupWith("light ambient: 0.6, 0"), Kind::file,
         "VarnoltSetup.txt:7: light ambient takes 4 values (red, green, blue, alpha; alpha may be left out), not 2"},
        {changedSetupWith("camera elevation: 10, 20"), Kind::file,
         "VarnoltSetup.txt:7: camera elevation takes 1 value (a number from -90 to 90), not 2"},
        {changedSetupWith("# \xff\xfe"), Kind::file,
         "VarnoltSetup.txt:7: the line holds bytes that are not text"},
        {changedSetupWith(std::string(70000, '#')), Kind::file,
         "VarnoltSetup.txt: the file is larger than 64 KiB"},
        {"Materials Structure \n", Kind::file,
         "VarnoltSetup.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\""},
        {"tavrosk setup 7\nlight type: directional\n", Kind::file,
         "VarnoltSetup.txt:1: written by a newer Tavrosk: this one reads tavrosk setup 1 to 6, not tavrosk setup 7"},
        {changedSetupWith("light model two-sided: off"), Kind::file,
         "VarnoltSetup.txt:7: light model two-sided is new in tavrosk setup 2; the file says tavrosk setup 1"},
        {"tavrosk setup 2\nlight model two-sided: off\nlight type: parallel\n", Kind::file,
         "VarnoltSetup.txt:3: light type \"parallel\" is neither positional nor directional"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::error_code ignored;
        fs::remove_all(setupPath(), ignored);
        if (c.kind == Kind::directory) fs::create_directory(setupPath());
        if (c.kind == Kind::fifo) {
            ASSERT_EQ(mkfifo(setupPath().c_str(), 0600), 0) << std::strerror(errno);
        }
        if (!c.contents.empty()) writeFile(setupPath(), c.contents);
        press(XK_F6);
        std::string line;
        ASSERT_TRUE(readStderrLine(program, line));
        EXPECT_EQ(line, "tavrosk: " + c.line);
        // Still answering.
        EXPECT_EQ(report(XK_F10), reports[3]);
    }
    WindowGeometry g;
    ASSERT_TRUE(windowGeometry(x, window, g));
    EXPECT_EQ(g.width, before.width);
    EXPECT_EQ(g.height, before.height);
    EXPECT_EQ(allReports(), reports);
    expectSamePicture(before, settledFrame());
    EXPECT_EQ(pendingStderr(program), "");
}

TEST_F(SetupTest, ASetupMayNameOnlySomeValues)
{
    restartFrom("tavrosk setup 1\r\n"
                "# Exercise 3: a dim, tight spot\r\n"
                "light spot cutoff: 20\r\n"
                "\r\n"
                "light spot exponent: 4   # a soft edge\r\n"
                "scene ambient color: 0, 0, 0, 1\r\n");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(frame.width, 500);
    EXPECT_EQ(frame.height, 500);
    Reports expected = initialReports;
    expected[0][1] = "Scene Ambient Color: 0, 0, 0, 1";
    expected[3][4] = "spot cutoff: 20";
    expected[3][5] = "spot exponent: 4";
    EXPECT_EQ(allReports(), expected);
}

TEST_F(SetupTest, TheWindowOpensAtTheSetupsSizeUnlessGeometrySaysOtherwise)
{
    const ScratchDir scratch;
    const std::string file = scratch.path + "/wide.txt";
    writeFile(file, "tavrosk setup 1\nwindow size: 640, 360\n");
    const struct {
        std::vector<std::string> arguments;
        int width, height;
    } cases[] = {
        {{file}, 640, 360},
        {{"-geometry", "300x200+50+50", file}, 300, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        ProgramOptions o = options();
        o.arguments = c.arguments;
        restart(o);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);
    }
}

class ReadOnlySetupTest : public SetupTest {
protected:
    ProgramOptions options() const override
    {
        ProgramOptions o = SetupTest::options();
        o.workingDirectory = scratch.path;
        o.readOnlyDirectory = true;
        return o;
    }

    void SetUp() override
    {
        ASSERT_FALSE(scratch.path.empty());
        writeFile(scratch.path + "/" + setupName, older);
        SetupTest::SetUp();
    }

    const std::string older = "tavrosk setup 1\nmaterial shininess: 99\n";
    ScratchDir scratch;
};

TEST_F(ReadOnlySetupTest, F5IntoAnUnwritableDirectorySaysWhyAndKeepsTheOlderFile)
{
    press(XK_Q, shiftKey);
    press(XK_F5);
    std::string line;
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: could not save VarnoltSetup.txt: Permission denied");
    EXPECT_EQ(filesIn(scratch.path), std::vector<std::string>{setupName});
    EXPECT_EQ(readFile(scratch.path + "/" + setupName), older);
    // The program goes on, and F6 still reads the older file.
    pressAndSync(XK_F6);
    std::vector<std::string> material = initialMaterialReport;
    material[5] = "shininess: 99";
    EXPECT_EQ(report(XK_F9), material);
    EXPECT_EQ(pendingStderr(program), "");
}

// F5 where the file cannot be written: the reason in one line, the older file as it
// was and nothing else in the directory, and the program goes on.
TEST_F(SetupTest, F5OntoAFullDiskOrPastAFileSizeLimitKeepsTheOlderFile)
{
    const std::string older = "tavrosk setup 1\nmaterial shininess: 99\n";
    std::vector<std::string> material = initialMaterialReport;
    material[5] = "shininess: 99";

    {
        const SmallFileSystem disk;
        if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        const struct {
            const char* name;
            bool fullDisk;
            unsigned long fileSizeLimit;
            const char* reason;
        } faults[] = {
            {"a file-size limit below the setup's size", false, 100, "File too large"},
            {"a full disk", true, 0, "No space left on device"},
        };
        for (const auto& fault : faults) {
            SCOPED_TRACE(fault.name);
            ProgramOptions o = options();
            o.fileSizeLimit = fault.fileSizeLimit;
            if (fault.fullDisk) o.workingDirectory = disk.path;
            restart(o);
            ASSERT_FALSE(HasFatalFailure());
            writeFile(setupPath(), older);
            std::vector<std::string> left = {setupName};
            if (fault.fullDisk) {
                ASSERT_TRUE(disk.fill("filler"));
                left.push_back("filler");
            }
            press(XK_Q, shiftKey);
            press(XK_F5);
            std::string line;
            ASSERT_TRUE(readStderrLine(program, line));
            EXPECT_EQ(line, std::string("tavrosk: could not save VarnoltSetup.txt: ") + fault.reason);
            EXPECT_EQ(filesIn(program.workingDirectory), left);
            EXPECT_EQ(readFile(setupPath()), older);
            // Still answering: F6 reads the older file back.
            pressAndSync(XK_F6);
            EXPECT_EQ(report(XK_F9), material);
            if (fault.fullDisk) {
                // With room again, F5 saves.
                fs::remove(disk.path + "/filler");
                press(XK_Q, shiftKey);
                pressAndSync(XK_F5);
                EXPECT_NE(readFile(setupPath()), older);
                pressAndSync(XK_F6);
                std::vector<std::string> raised = material;
                raised[1] = "ambient: 0.4, 0, 0, 1";
                EXPECT_EQ(report(XK_F9), raised);
                // Before the file system is detached.
                TearDown();
                window = 0;
            }
            EXPECT_EQ(pendingStderr(program), "");
        }
    }
}

TEST_F(SetupTest, AKillWhileF5SavesNeverLeavesATornFile)
{
    const ScratchDir scratch;
    const std::string path = scratch.path + "/" + setupName;
    const std::string older = "tavrosk setup 1\nmaterial shininess: 99\n";
    ProgramOptions o = options();
    o.workingDirectory = scratch.path;
    std::mt19937 rng(20261222u);
    std::string newer;
    for (int i = 0; i < 16; ++i) {
        // Without an older file the new one gets its name only once complete; over
        // one, it takes a second name for the moment of the rename (a name cannot be
        // linked over another), which a kill just then can leave behind, so there only
        // the setup file itself is checked.
        const bool overOlder = i % 2 == 1;
        SCOPED_TRACE("kill " + std::to_string(i) + (overOlder ? " over an older file" : ""));
        for (const std::string& name : filesIn(scratch.path)) fs::remove(scratch.path + "/" + name);
        if (overOlder) writeFile(path, older);
        restart(o);
        ASSERT_FALSE(HasFatalFailure());
        if (newer.empty()) {
            pressAndSync(XK_F5);
            newer = readFile(path);
            if (overOlder) writeFile(path, older);
            else fs::remove(path);
        }
        press(XK_F5);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        kill(program.pid, SIGKILL);
        ASSERT_TRUE(waitForExit(program));
        ASSERT_TRUE(waitForWindowGone(x, window));
        const std::vector<std::string> files = filesIn(scratch.path);
        if (overOlder) {
            const std::string left = readFile(path);
            EXPECT_TRUE(left == older || left == newer) << left;
        } else if (!files.empty()) {
            EXPECT_EQ(files, std::vector<std::string>{setupName});
            EXPECT_EQ(readFile(path), newer);
        }
    }
}

}  // namespace
