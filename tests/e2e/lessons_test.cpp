// What a lesson is driven with, through the real program: a folder of setups stepped
// through with Ctrl+Page Down and Up and the Setups menu, a faulty one changing
// nothing; a caption in the window and in --save-image's picture; numbered pictures
// that never overwrite a file; the brass copy hidden; full screen and back.
#include "test_files.h"
#include "viewer_fixture.h"

#include "support/images.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Three setups and a file that is none, in an order that their names give: the
// second is faulty, the third of an older version.
const char* const greenSetup = "tavrosk setup 6\nmaterial diffuse: 0, 0.6, 0\n";
const char* const faultySetup = "tavrosk setup 6\nmaterial shininess: 5000\n";
const char* const greySetup = "tavrosk setup 5\nbackground color: 0.3, 0.3, 0.3\n";

const std::vector<std::string> greenMaterialReport = {
    "Materials Structure ",       "ambient: 0.3, 0, 0, 1", "diffuse: 0, 0.6, 0, 1",
    "specular: 0.8, 0.6, 0.6, 1", "emission: 0, 0, 0, 1",  "shininess: 32"};
const std::vector<std::string> greyBackgroundReport = {"Background Color ", "Background Color: 0.3, 0.3, 0.3, 1"};

class LessonTest : public ViewerTest {
protected:
    LessonTest()
    {
        writeFile(lesson.path + "/01-green.txt", greenSetup);
        writeFile(lesson.path + "/02-faulty.txt", faultySetup);
        writeFile(lesson.path + "/03-grey.txt", greySetup);
        writeFile(lesson.path + "/notes.txt", "material diffuse: 1, 1, 1\n");
    }

    ProgramOptions options() const override
    {
        ProgramOptions o = ViewerTest::options();
        o.workingDirectory = lesson.path;
        return o;
    }

    // The material and the background as F9 and F8 print them, and the window's title.
    void expectLoaded(const std::vector<std::string>& material, const std::vector<std::string>& background,
                      const std::string& title)
    {
        EXPECT_EQ(report(XK_F9), material);
        EXPECT_EQ(report(XK_F8), background);
        EXPECT_EQ(windowTitle(x, window), title);
    }

    ScratchDir lesson;
};

// Ctrl+Page Down steps through the folder's setups in their names' order, past a
// faulty one, which is one line and changes nothing, and stops at the last; Ctrl+z
// takes a load back; Ctrl+Page Up steps back; the Setups menu loads the one chosen.
TEST_F(LessonTest, TheFoldersSetupsLoadInOrderWithTheKeysAndTheMenu)
{
    press(XK_Next, controlKey);
    expectLoaded(greenMaterialReport, initialBackgroundReport, "Tavrosk: 01-green.txt");

    press(XK_Next, controlKey);
    std::string line;
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: 02-faulty.txt:2: material shininess 5000 is outside 1 to 1000");
    expectLoaded(greenMaterialReport, initialBackgroundReport, "Tavrosk: 01-green.txt");

    // Each loads over the start-up state, as a file named on the command line does.
    press(XK_Next, controlKey);
    expectLoaded(initialMaterialReport, greyBackgroundReport, "Tavrosk: 03-grey.txt");
    press(XK_Next, controlKey);
    expectLoaded(initialMaterialReport, greyBackgroundReport, "Tavrosk: 03-grey.txt");

    press(XK_z, controlKey);
    EXPECT_EQ(report(XK_F9), greenMaterialReport);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);

    press(XK_Prior, controlKey);
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: 02-faulty.txt:2: material shininess 5000 is outside 1 to 1000");
    press(XK_Prior, controlKey);
    expectLoaded(greenMaterialReport, initialBackgroundReport, "Tavrosk: 01-green.txt");

    // The menu lists the three setups, not the notes.
    std::vector<MenuStep> path = menuPath(*submenuEntryOf(MenuList::setups));
    path.push_back({2, 3});
    chooseFromMenu(path);
    expectLoaded(initialMaterialReport, greyBackgroundReport, "Tavrosk: 03-grey.txt");
    EXPECT_TRUE(pendingStderr(program).empty());
}

// A file named on the command line brings its folder: the keys step on from it.
TEST_F(LessonTest, AFileNamedOnTheCommandLineBringsItsFolder)
{
    ScratchDir elsewhere;
    ProgramOptions o = ViewerTest::options();
    o.workingDirectory = elsewhere.path;
    o.arguments = {lesson.path + "/02-faulty.txt"};
    writeFile(o.arguments[0], greySetup);
    ASSERT_NO_FATAL_FAILURE(restart(o));
    EXPECT_EQ(report(XK_F8), greyBackgroundReport);
    press(XK_Prior, controlKey);
    expectLoaded(greenMaterialReport, initialBackgroundReport, "Tavrosk: 01-green.txt");
}

// Shift+F4 and the menu's entry save the first numbers that no file holds, and leave
// every file of the series as it was; F4 keeps its own name.
TEST_F(LessonTest, NumberedPicturesNeverOverwriteAFile)
{
    const std::string dir = program.workingDirectory;
    writeFile(dir + "/VarnoltPNG-001.png", "kept");
    fs::create_symlink("nowhere", dir + "/VarnoltPNG-003.png");
    press(XK_F4, shiftKey);
    chooseFromMenu(menuNumberedPicture);
    press(XK_F4, shiftKey);
    press(XK_F4);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);
    EXPECT_EQ(readFile(dir + "/VarnoltPNG-001.png"), "kept");
    EXPECT_TRUE(fs::is_symlink(dir + "/VarnoltPNG-003.png"));
    for (const char* name : {"VarnoltPNG-002.png", "VarnoltPNG-004.png", "VarnoltPNG-005.png", "VarnoltPNG.png"}) {
        RgbImage picture;
        EXPECT_TRUE(decodeWithNetpbm(dir + "/" + name, picture)) << name;
        EXPECT_EQ(picture.width, frame.width) << name;
    }
    std::vector<std::string> expected = {"01-green.txt", "02-faulty.txt", "03-grey.txt", "VarnoltPNG-001.png",
                                         "VarnoltPNG-002.png", "VarnoltPNG-003.png", "VarnoltPNG-004.png",
                                         "VarnoltPNG-005.png", "VarnoltPNG.png", "notes.txt"};
    EXPECT_EQ(filesIn(dir), expected);
}

// The pixels of the window's top rows that the caption's box, in the readout's dark
// colour, covers: none without a caption.
int captionPixels(const RgbImage& image)
{
    int count = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &image.rgb[3 * (std::size_t(y) * image.width + x)];
            count += p[0] == 26 && p[1] == 26 && p[2] == 31;
        }
    return count;
}

// A caption typed is drawn at the top of the window, and a setup's caption in
// --save-image's picture; F5 keeps it.
TEST_F(LessonTest, ACaptionIsInTheWindowAndInTheSavedImage)
{
    EXPECT_EQ(captionPixels(frame), 0);
    // Each character as its key, Shift added where the keyboard map has it shifted.
    press(XK_Return);
    for (const char c : std::string("caption: Diffuse, at last")) press(static_cast<unsigned char>(c));
    press(XK_Return);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);
    RgbImage shown;
    ASSERT_TRUE(waitForRedraw(x, window, shown));
    EXPECT_GT(captionPixels(shown), 100);
    press(XK_F5);
    EXPECT_EQ(report(XK_F9), initialMaterialReport);
    const std::string saved = readFile(program.workingDirectory + "/VarnoltSetup.txt");
    EXPECT_NE(saved.find("\ncaption: Diffuse, at last\n"), std::string::npos) << saved;

    ProgramOptions o = ViewerTest::options();
    o.workingDirectory = program.workingDirectory;
    o.arguments = {"--save-image", "caption.png", "VarnoltSetup.txt"};
    Program saver;
    ASSERT_TRUE(startProgram(o, saver));
    ASSERT_TRUE(waitForExit(saver));
    EXPECT_EQ(describeStatus(saver.status), "exit status 0");
    RgbImage picture;
    ASSERT_TRUE(decodeWithNetpbm(program.workingDirectory + "/caption.png", picture));
    EXPECT_GT(captionPixels(picture), 100);
}

// The brass copy hidden leaves the background where it stood; the setup keeps it.
TEST_F(LessonTest, TheBrassCopyHiddenLeavesTheBackgroundWhereItStood)
{
    // The brass copy stands on the right of the start-up view.
    const auto lit = [](const RgbImage& image) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = image.width * 19 / 20; x < image.width; ++x) {
                const unsigned char* p = &image.rgb[3 * (std::size_t(y) * image.width + x)];
                count += p[0] > 40 || p[1] > 40 || p[2] > 40;
            }
        return count;
    };
    ASSERT_GT(lit(frame), 100);
    chooseFromMenu(menuHideBrassCopy);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);
    RgbImage hidden;
    ASSERT_TRUE(waitForRedraw(x, window, hidden));
    EXPECT_EQ(lit(hidden), 0);
    press(XK_F5);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);
    EXPECT_NE(readFile(program.workingDirectory + "/VarnoltSetup.txt").find("\nbrass copy: off\n"), std::string::npos);
    chooseFromMenu(menuShowBrassCopy);
    RgbImage shown;
    ASSERT_TRUE(waitForPicture(x, window, frame, shown));
}

// Full Screen covers the screen; In a Window puts the window back at its size and place.
TEST_F(LessonTest, FullScreenAndBackToTheWindowsSizeAndPlace)
{
    WindowGeometry before, full, after;
    ASSERT_TRUE(windowGeometry(x, window, before));
    chooseFromMenu(menuFullScreen);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);
    ASSERT_TRUE(windowGeometry(x, window, full));
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    RgbImage image;
    ASSERT_TRUE(waitForRedraw(x, window, image));
    EXPECT_EQ(full.width, 1920);
    EXPECT_EQ(full.height, 1200);
    EXPECT_EQ(image.width, 1920);
    chooseFromMenu(menuInAWindow);
    ASSERT_TRUE(waitForRedraw(x, window, image));
    ASSERT_TRUE(windowGeometry(x, window, after));
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

}  // namespace
