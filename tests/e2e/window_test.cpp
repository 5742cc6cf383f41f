// The window and its picture, through the X server: where the window opens, what
// the first frame shows, how the picture follows a resize, and how the program ends
// when the window is closed.
#include "scene_geometry.h"
#include "viewer_fixture.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

using WindowTest = ViewerTest;

bool isRed(Rgb c) { return c.r >= 40 && c.g * 2 < c.r && c.b * 2 < c.r; }

// Brass lit by white light: red strongest, green at about three quarters of it,
// little blue.
bool isBrass(Rgb c)
{
    return c.r >= 60 && c.g * 100 >= c.r * 55 && c.g * 100 <= c.r * 85 && c.b * 2 < c.g;
}

// The front sphere in pixels, measured from the window centre, where its centre (the
// origin) appears, outwards to the background. The width is twice the right half:
// the cone stands against the sphere's left side.
struct Extent {
    int width, height;
};

Extent measureFrontSphere(const RgbImage& image)
{
    const int cx = image.width / 2, cy = image.height / 2;
    int top = cy, bottom = cy, right = cx;
    while (top > 0 && !isBlack(pixelAt(image, cx, top - 1))) --top;
    while (bottom < image.height - 1 && !isBlack(pixelAt(image, cx, bottom + 1))) ++bottom;
    while (right < image.width - 1 && !isBlack(pixelAt(image, right + 1, cy))) ++right;
    return {2 * (right - cx + 1), bottom - top + 1};
}

// The window's place and size on the screen, as "WxH+X+Y", and its first frame's size.
std::string placeAndSize(XSession& x, XWindow window, const RgbImage& frame)
{
    WindowGeometry g;
    if (!windowGeometry(x, window, g)) return "no geometry";
    return std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) + "+"
           + std::to_string(g.y) + ", frame " + std::to_string(frame.width) + "x"
           + std::to_string(frame.height);
}

TEST_F(WindowTest, OpensAt50_50With500By500PixelsTitledTavrosk)
{
    EXPECT_EQ(placeAndSize(x, window, frame), "500x500+50+50, frame 500x500");
    EXPECT_EQ(windowTitle(x, window), "Tavrosk");
}

TEST_F(WindowTest, FirstFrameShowsRedFrontCopyBrassRearCopyAndMarker)
{
    ASSERT_EQ(frame.width, 500);
    const int last = 499;
    for (const auto& corner : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}}) {
        const Rgb c = pixelAt(frame, corner.first, corner.second);
        EXPECT_TRUE(isBlack(c)) << "Probe color at (" << corner.first << "," << corner.second
                                << ") Expected: black Observed: " << describe(c);
    }

    // The sphere at the origin, right under the centre of the view.
    for (int y = 247; y <= 253; ++y) {
        for (int x = 247; x <= 253; ++x) {
            const Rgb c = pixelAt(frame, x, y);
            EXPECT_TRUE(isRed(c)) << "Probe color at (" << x << "," << y
                                  << ") Expected: red plastic Observed: " << describe(c);
        }
    }

    int brassPixels = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (isBrass(pixelAt(frame, x, y))) ++brassPixels;
    EXPECT_GE(brassPixels, 500);

    EXPECT_TRUE(markerAt(frame, sphere(45, 45, 1), Camera{}, 30, 10));
}

TEST_F(WindowTest, ResizeKeepsThePictureUndistorted)
{
    const Extent square = measureFrontSphere(frame);
    EXPECT_NEAR(square.width, square.height, 2);

    RgbImage wide;
    ASSERT_TRUE(resizeWindow(x, window, 800, 400, wide));
    // The vertical field of view is fixed: the sphere keeps its share of the height,
    // and the wider aspect ratio must not stretch it.
    const Extent stretched = measureFrontSphere(wide);
    EXPECT_NEAR(stretched.height, square.height * 400.0 / 500.0, 2);
    EXPECT_NEAR(stretched.width, stretched.height, 2);
    EXPECT_TRUE(isRed(pixelAt(wide, 400, 200))) << describe(pixelAt(wide, 400, 200));
    EXPECT_TRUE(isBlack(pixelAt(wide, 0, 0))) << describe(pixelAt(wide, 0, 0));
    EXPECT_TRUE(isBlack(pixelAt(wide, 799, 399))) << describe(pixelAt(wide, 799, 399));

    EXPECT_TRUE(markerAt(wide, sphere(45, 45, 1), Camera{}, 20, 8));
}

TEST_F(WindowTest, KeepsAnsweringAtOnePixelHigh)
{
    RgbImage flat;
    ASSERT_TRUE(resizeWindow(x, window, 800, 1, flat));
    EXPECT_EQ(report(XK_F10), initialLightReport);
}

TEST_F(WindowTest, CloseRequestEndsTheProgram)
{
    sendDeleteWindow(x, window);
    ASSERT_TRUE(waitForExit(program)) << "still running after WM_DELETE_WINDOW";
    EXPECT_EQ(describeStatus(program.status), "exit status 0");
    EXPECT_TRUE(waitForWindowGone(x, window));
}

// The toolkit's options reach the toolkit: -geometry overrides the default size and
// place, and the other options leave a working viewer.
class GeometryOptionTest : public ViewerTest, public ::testing::WithParamInterface<const char*> {
protected:
    ProgramOptions options() const override
    {
        ProgramOptions o = ViewerTest::options();
        o.arguments = {"-geometry", GetParam()};
        return o;
    }
};

TEST_P(GeometryOptionTest, SetsTheWindowsSizeAndPlace)
{
    // A place alone, or a size of 0, keeps the default size (a window of 0 by 0 pixels
    // is one the X server refuses to make).
    const std::map<std::string, std::string> expected = {
        {"640x480+10+20", "640x480+10+20, frame 640x480"},
        {"+10+20", "500x500+10+20, frame 500x500"},
        {"0x300", "500x300+50+50, frame 500x300"},
        {"=300x200-0-0", "300x200+1620+1000, frame 300x200"}};
    ASSERT_EQ(placeAndSize(x, window, frame), expected.at(GetParam()));
    // The projection follows the window from the first frame on.
    const Extent sphere = measureFrontSphere(frame);
    EXPECT_NEAR(sphere.width, sphere.height, 2);
    EXPECT_EQ(report(XK_F10), initialLightReport);
}

INSTANTIATE_TEST_SUITE_P(Geometries, GeometryOptionTest,
                         ::testing::Values("640x480+10+20", "+10+20", "0x300", "=300x200-0-0"));

class ToolkitOptionsTest : public ViewerTest {
protected:
    ProgramOptions options() const override
    {
        ProgramOptions o = ViewerTest::options();
        o.arguments = {"-display", std::getenv("DISPLAY"), "-sync", "-gldebug", "-direct"};
        return o;
    }
};

TEST_F(ToolkitOptionsTest, LeaveAWorkingViewerThatDrawsWithoutOpenGLErrors)
{
    EXPECT_EQ(placeAndSize(x, window, frame), "500x500+50+50, frame 500x500");
    EXPECT_EQ(report(XK_F10), initialLightReport);
    // -gldebug makes the toolkit print any OpenGL error after each frame.
    EXPECT_EQ(pendingStderr(program), "");
}

}  // namespace
