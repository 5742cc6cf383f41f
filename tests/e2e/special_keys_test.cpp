// The function and arrow keys through real X key events with real modifier keys,
// checked through what a user sees: the reports on standard output, the picture,
// and the capture files.
#include "scene_geometry.h"
#include "test_files.h"
#include "viewer_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

using SpecialKeysTest = ViewerTest;

// F10 after the light has moved to (theta, phi) at distance 1: the position is
// that sphere point, stored as floats; the rest of the light is unchanged.
std::vector<std::string> lightReportAt(double theta, double phi)
{
    const Vec3 p = sphere(theta, phi, 1);
    std::vector<std::string> lines = initialLightReport;
    lines[7] = "position: " + number(p[0]) + ", " + number(p[1]) + ", " + number(p[2]) + ", 1";
    return lines;
}

TEST_F(SpecialKeysTest, F7ToF10PrintTheInitialStateAtOnce)
{
    // Each report is read up to its closing empty line, so a second empty line
    // would show up as the next report's heading.
    EXPECT_EQ(report(XK_F7), initialSceneAmbientReport);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);
    EXPECT_EQ(report(XK_F9), initialMaterialReport);
    EXPECT_EQ(report(XK_F10), initialLightReport);
    EXPECT_EQ(report(XK_F7), initialSceneAmbientReport);
}

TEST_F(SpecialKeysTest, CtrlRaisesAndAltLowersTheSceneAmbient)
{
    // One after another; only Ctrl alone and Alt alone select their tables.
    const struct {
        unsigned modifiers;
        unsigned long key;
        const char* ambient;
    } steps[] = {
        {controlKey, XK_F4, "0.3, 0.2, 0.2, 1"},
        {shiftKey, XK_F4, "0.3, 0.2, 0.2, 1"},
        {noModifiers, XK_Pause, "0.3, 0.2, 0.2, 1"},
        {noModifiers, XK_F4, "0.3, 0.2, 0.2, 1"},
        {controlKey | shiftKey, XK_F4, "0.3, 0.2, 0.2, 1"},
        {controlKey | altKey, XK_F4, "0.3, 0.2, 0.2, 1"},
        {controlKey, XK_F5, "0.3, 0.3, 0.2, 1"},
        {controlKey, XK_F6, "0.3, 0.3, 0.3, 1"},
        {altKey, XK_F4, "0.2, 0.3, 0.3, 1"},
        {altKey, XK_F5, "0.2, 0.2, 0.3, 1"},
        {altKey, XK_F6, "0.2, 0.2, 0.2, 1"},
        {altKey | shiftKey, XK_F4, "0.2, 0.2, 0.2, 1"},
        {altKey, XK_F4, "0.1, 0.2, 0.2, 1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("modifiers " + std::to_string(step.modifiers) + ", keysym " + std::to_string(step.key));
        press(step.key, step.modifiers);
        EXPECT_EQ(report(XK_F7), (std::vector<std::string>{"Scene Ambient Color ",
                                                           std::string("Scene Ambient Color: ") + step.ambient}));
    }
}

TEST_F(SpecialKeysTest, SceneAmbientShowsOnScreen)
{
    RgbImage brighter, back;
    press(XK_F4, controlKey);
    ASSERT_TRUE(waitForChange(x, window, frame, brighter));
    // The sphere's lower half is lit by the ambient light alone.
    const Rgb before = pixelAt(frame, 250, 290), after = pixelAt(brighter, 250, 290);
    EXPECT_GT(after.r, before.r) << describe(before) << " -> " << describe(after);
    press(XK_F4, altKey);
    ASSERT_TRUE(waitForRedraw(x, window, back));
    EXPECT_EQ(countDifferentPixels(back, frame, 2), 0);
}

// F10 prints where the light is now, from its angles, however quickly it follows the
// keys that moved it: with no frame drawn in between, too.
TEST_F(SpecialKeysTest, F10RightAfterTheLightMovedPrintsItsNewPlace)
{
    for (int i = 0; i < 5; ++i) press(XK_Up, controlKey);
    // Elevation 45 + 5 x 2 = 55 at azimuth 45: cos 45 cos 55 = 0.707107 x 0.573576 =
    // 0.405580, sin 55 = 0.819152; the spot's direction has not moved.
    std::vector<std::string> expected = initialLightReport;
    expected[7] = "position: 0.40558, 0.819152, 0.40558, 1";
    EXPECT_EQ(report(XK_F10), expected);
}

TEST_F(SpecialKeysTest, ArrowsTurnTheCameraAndCtrlArrowsMoveTheLight)
{
    // Each move, then its opposite to come back: the marker must be where this
    // camera sees the light, F10 must give the light's new position, and the way
    // back must give the first picture again.
    const struct {
        unsigned long key, opposite;
        unsigned modifiers;
        int presses;
        Camera camera;
        double lightTheta, lightPhi;
    } moves[] = {
        {XK_Left, XK_Right, noModifiers, 10, {10, 10, 4}, 45, 45},
        {XK_Right, XK_Left, noModifiers, 10, {50, 10, 4}, 45, 45},
        {XK_Up, XK_Down, noModifiers, 10, {30, -10, 4}, 45, 45},
        {XK_Down, XK_Up, noModifiers, 10, {30, 30, 4}, 45, 45},
        {XK_Left, XK_Right, shiftKey, 10, {10, 10, 4}, 45, 45},
        {XK_Left, XK_Right, controlKey, 1, {}, 47, 45},
        {XK_Left, XK_Right, controlKey, 10, {}, 65, 45},
        {XK_Right, XK_Left, controlKey, 10, {}, 25, 45},
        {XK_Up, XK_Down, controlKey, 10, {}, 45, 65},
        {XK_Down, XK_Up, controlKey, 10, {}, 45, 25},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE("keysym " + std::to_string(move.key) + " with modifiers " +
                     std::to_string(move.modifiers) + ", " + std::to_string(move.presses) + " times");
        for (int i = 0; i < move.presses; ++i) press(move.key, move.modifiers);
        RgbImage moved;
        ASSERT_TRUE(waitForRedraw(x, window, moved));
        EXPECT_GT(countDifferentPixels(moved, frame, 2), 100);

        EXPECT_TRUE(markerAt(moved, sphere(move.lightTheta, move.lightPhi, 1), move.camera, 20, 12));
        // The frame on screen computed the light's position: the report shows it.
        EXPECT_EQ(report(XK_F10), lightReportAt(move.lightTheta, move.lightPhi));

        for (int i = 0; i < move.presses; ++i) press(move.opposite, move.modifiers);
        RgbImage back;
        ASSERT_TRUE(waitForRedraw(x, window, back));
        EXPECT_EQ(countDifferentPixels(back, frame, 2), 0);
    }
}

TEST_F(SpecialKeysTest, ModifierKeysAloneChangeNothing)
{
    // The toolkit hands a lone modifier key to the special-key handler.
    for (const unsigned long key : {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L}) {
        SCOPED_TRACE("keysym " + std::to_string(key));
        press(key);
    }
    EXPECT_EQ(report(XK_F7), initialSceneAmbientReport);
    EXPECT_EQ(report(XK_F8), initialBackgroundReport);
    EXPECT_EQ(report(XK_F9), initialMaterialReport);
    EXPECT_EQ(report(XK_F10), initialLightReport);
    RgbImage after;
    ASSERT_TRUE(waitForRedraw(x, window, after));
    EXPECT_EQ(countDifferentPixels(after, frame, 2), 0);
}

// A key bound to nothing, or pressed with the modifiers of another table, changes
// nothing and is still answered by a frame of its own.
TEST_F(SpecialKeysTest, KeysThatChangeNothingStillRedraw)
{
    const struct {
        unsigned long key;
        unsigned modifiers;
    } presses[] = {
        {XK_Prior, controlKey},  {XK_Next, altKey},      {XK_Home, controlKey},
        {XK_End, altKey},        {XK_Insert, controlKey}, {XK_F4, noModifiers},
        {XK_F5, shiftKey},       {XK_F1, controlKey},    {XK_F7, altKey},
        {XK_Left, altKey},       {XK_F6, shiftKey | altKey},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE("keysym " + std::to_string(p.key) + ", modifiers " + std::to_string(p.modifiers));
        RgbImage image;
        pressForFrame(p.key, p.modifiers, image);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(countDifferentPixels(image, frame, 2), 0);
    }
    EXPECT_EQ(allReports(), initialReports);
}

TEST_F(SpecialKeysTest, OnlyF1F2AndF4WithoutCtrlOrAltSave)
{
    const struct {
        unsigned long key;
        unsigned modifiers;
        std::vector<std::string> files;
    } presses[] = {
        {XK_F1, controlKey, {}},
        {XK_F1, altKey, {}},
        {XK_F2, controlKey, {}},
        {XK_F2, altKey, {}},
        {XK_F1, shiftKey, {"VarnoltTGA.tga"}},
        {XK_F2, shiftKey, {"VarnoltBMP.bmp"}},
        // Ctrl+F4 and Alt+F4 step the scene ambient's red, as they always did.
        {XK_F4, controlKey, {}},
        {XK_F4, altKey, {}},
        {XK_F4, noModifiers, {"VarnoltPNG.png"}},
        // Shift alone makes it a numbered picture.
        {XK_F4, shiftKey, {"VarnoltPNG-001.png"}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE("keysym " + std::to_string(p.key) + " with modifiers " + std::to_string(p.modifiers));
        press(p.key, p.modifiers);
        // The report comes after the key's handler has returned, file closed.
        EXPECT_EQ(report(XK_F10), initialLightReport);
        EXPECT_EQ(filesIn(program.workingDirectory), p.files);
        for (const std::string& name : p.files)
            std::filesystem::remove(program.workingDirectory + "/" + name);
    }
}

TEST_F(SpecialKeysTest, F1F2AndF4SaveWhatTheWindowShows)
{
    const struct {
        int width, height;
    } sizes[] = {{500, 500}, {503, 301}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " by " + std::to_string(size.height));
        if (size.width != frame.width || size.height != frame.height) {
            ASSERT_TRUE(resizeWindow(x, window, size.width, size.height, frame));
        }
        press(XK_F1);
        press(XK_F2);
        press(XK_F4);
        EXPECT_EQ(report(XK_F10), initialLightReport);
        RgbImage onScreen;
        ASSERT_TRUE(waitForRedraw(x, window, onScreen));

        const int pixelBytes = 3 * size.width * size.height;
        const int bmpRowBytes = (3 * size.width + 3) / 4 * 4;
        const struct {
            const char* name;
            const char* format;
            std::uintmax_t bytes;
        } files[] = {
            {"VarnoltTGA.tga", "TGA", static_cast<std::uintmax_t>(18 + pixelBytes)},
            {"VarnoltBMP.bmp", "BMP", static_cast<std::uintmax_t>(54 + bmpRowBytes * size.height)},
        };
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            const std::string path = program.workingDirectory + "/" + file.name;
            DecodedFile decoded;
            ASSERT_TRUE(decodeWithPillow(path, decoded));
            EXPECT_EQ(decoded.format, file.format);
            EXPECT_EQ(decoded.mode, "RGB");
            EXPECT_EQ(std::filesystem::file_size(path), file.bytes);
            EXPECT_EQ(decoded.image.width, size.width);
            EXPECT_EQ(decoded.image.height, size.height);
            EXPECT_EQ(countDifferentPixels(decoded.image, onScreen, 3), 0)
                << "largest difference " << maxChannelDifference(decoded.image, onScreen);
        }
        // The PNG, read by two decoders of their own, holds the TGA's pixels exactly.
        const std::string png = program.workingDirectory + "/VarnoltPNG.png";
        DecodedFile byPillow, tga;
        RgbImage byNetpbm;
        ASSERT_TRUE(decodeWithPillow(png, byPillow));
        ASSERT_TRUE(decodeWithNetpbm(png, byNetpbm));
        ASSERT_TRUE(decodeWithPillow(program.workingDirectory + "/VarnoltTGA.tga", tga));
        EXPECT_EQ(byPillow.format, "PNG");
        EXPECT_EQ(byPillow.mode, "RGB");
        EXPECT_EQ(byPillow.image.width, size.width);
        EXPECT_EQ(byPillow.image.height, size.height);
        EXPECT_EQ(countDifferentPixels(byPillow.image, tga.image, 0), 0) << "PNG by Pillow against the TGA";
        EXPECT_EQ(countDifferentPixels(byNetpbm, tga.image, 0), 0) << "PNG by pngtopnm against the TGA";
    }
}

class ReadOnlyDirectoryTest : public ViewerTest {
protected:
    ProgramOptions options() const override
    {
        ProgramOptions o = ViewerTest::options();
        o.readOnlyDirectory = true;
        return o;
    }
};

TEST_F(ReadOnlyDirectoryTest, F1F2AndF4SayWhyTheySavedNothingAndTheProgramGoesOn)
{
    std::string line;
    press(XK_F1);
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: could not save VarnoltTGA.tga: Permission denied");
    press(XK_F2);
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: could not save VarnoltBMP.bmp: Permission denied");
    press(XK_F4);
    ASSERT_TRUE(readStderrLine(program, line));
    EXPECT_EQ(line, "tavrosk: could not save VarnoltPNG.png: Permission denied");
    // Nothing went to standard output before this report.
    EXPECT_EQ(report(XK_F10), initialLightReport);
    EXPECT_EQ(pendingStderr(program), "");
    EXPECT_EQ(filesIn(program.workingDirectory), std::vector<std::string>{});
}

}  // namespace

namespace {

using SaveTest = ViewerTest;

// The saves print nothing on standard output, which the reports have to themselves.
TEST_F(SaveTest, F1F2AndF5PrintNothingOnStandardOutput)
{
    for (const unsigned long key : {XK_F1, XK_F2, XK_F5}) press(key);
    EXPECT_EQ(report(XK_F10), initialLightReport);
    EXPECT_EQ(filesIn(program.workingDirectory),
              (std::vector<std::string>{"VarnoltBMP.bmp", "VarnoltSetup.txt", "VarnoltTGA.tga"}));
    EXPECT_EQ(pendingStderr(program), "");
}

// The kernel's answer for a save in a directory that has gone is about the file
// without a name that the save made; the viewer names the directory instead.
TEST_F(SaveTest, SavesAfterTheWorkingDirectoryIsRemovedSaySo)
{
    std::filesystem::remove_all(program.workingDirectory);
    const struct {
        unsigned long key;
        const char* line;
    } cases[] = {
        {XK_F1, "tavrosk: could not save VarnoltTGA.tga: the working directory no longer exists"},
        {XK_F2, "tavrosk: could not save VarnoltBMP.bmp: the working directory no longer exists"},
        {XK_F5, "tavrosk: could not save VarnoltSetup.txt: the working directory no longer exists"},
    };
    for (const auto& c : cases) {
        press(c.key);
        std::string line;
        ASSERT_TRUE(readStderrLine(program, line));
        EXPECT_EQ(line, c.line);
    }
    EXPECT_EQ(report(XK_F10), initialLightReport);
    EXPECT_EQ(pendingStderr(program), "");
}

}  // namespace
