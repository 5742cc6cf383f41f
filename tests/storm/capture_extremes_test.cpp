// F1 and F2 through the real program at the extreme window sizes: one pixel, one
// pixel high or wide, and the largest window that the screen holds at 50,50. The
// files are decoded by Pillow and must hold what the window shows.
#include "e2e/viewer_fixture.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using CaptureExtremesTest = ViewerTest;

// The screen is 3840 by 2160 and the window opens at 50,50.
constexpr int largestWidth = 3790, largestHeight = 2110;

TEST_F(CaptureExtremesTest, FilesHoldWhatTheWindowShowsFromOnePixelToTheWholeScreen)
{
    WindowGeometry geometry, screen;
    ASSERT_TRUE(windowGeometry(x, window, geometry));
    ASSERT_TRUE(windowGeometry(x, x.root, screen));
    ASSERT_EQ(geometry.x + largestWidth, screen.width);
    ASSERT_EQ(geometry.y + largestHeight, screen.height);

    // A background that no black buffer could pass for, down to a single pixel.
    for (int i = 0; i < 3; ++i) press(XK_G);
    for (int i = 0; i < 5; ++i) press(XK_H);
    EXPECT_EQ(report(XK_F8), (std::vector<std::string>{"Background Color ", "Background Color: 0.3, 0.5, 0, 1"}));

    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {largestWidth, 1}, {1, largestHeight}, {largestWidth, largestHeight}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " by " + std::to_string(size.height));
        RgbImage resized;
        ASSERT_TRUE(resizeWindow(x, window, size.width, size.height, resized));
        press(XK_F1);
        press(XK_F2);
        // Answered after both keys' handlers have returned, files closed.
        EXPECT_EQ(report(XK_F10), initialLightReport);
        RgbImage onScreen;
        ASSERT_TRUE(waitForRedraw(x, window, onScreen));

        const std::uintmax_t pixels = static_cast<std::uintmax_t>(size.width) * size.height;
        const std::uintmax_t bmpRowBytes = (3 * static_cast<std::uintmax_t>(size.width) + 3) / 4 * 4;
        const struct {
            const char* name;
            const char* format;
            std::uintmax_t bytes;
        } files[] = {
            {"VarnoltTGA.tga", "TGA", 18 + 3 * pixels},
            {"VarnoltBMP.bmp", "BMP", 54 + bmpRowBytes * size.height},
        };
        for (const auto& file : files) {
            SCOPED_TRACE(file.name);
            const std::string path = program.workingDirectory + "/" + file.name;
            EXPECT_EQ(std::filesystem::file_size(path), file.bytes);
            DecodedFile decoded;
            ASSERT_TRUE(decodeWithPillow(path, decoded));
            EXPECT_EQ(decoded.format, file.format);
            EXPECT_EQ(decoded.mode, "RGB");
            ASSERT_EQ(decoded.image.width, size.width);
            ASSERT_EQ(decoded.image.height, size.height);
            EXPECT_EQ(countDifferentPixels(decoded.image, onScreen, 3), 0)
                << "largest difference " << maxChannelDifference(decoded.image, onScreen);
            std::filesystem::remove(path);
        }
    }
}

}  // namespace
