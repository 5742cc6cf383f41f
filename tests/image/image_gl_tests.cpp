// The capture writers on a real window: the files, decoded by Pillow (and the PNG by
// netpbm too), hold the frame in the back buffer whatever read buffer and pack state
// were current, at widths with and without BMP row padding.
#include "capture_checks.h"

#include "gl/capture.h"
#include "image/image_files.h"
#include "support/images.h"
#include "support/leak_check.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

const unsigned char clearColour[3] = {51, 102, 153};

void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool displayed = false;

void display() { displayed = true; }

// Runs the event loop until done() holds; false after 20 seconds without it.
bool runEventsUntil(bool (*done)())
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int wantedWidth, wantedHeight;

bool reshaped()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return glutGet(GLUT_WINDOW_WIDTH) == wantedWidth && glutGet(GLUT_WINDOW_HEIGHT) == wantedHeight
        && viewport[2] == wantedWidth && viewport[3] == wantedHeight;
}

void resizeWindow(int width, int height)
{
    wantedWidth = width;
    wantedHeight = height;
    glutReshapeWindow(width, height);
    ASSERT_TRUE(runEventsUntil(reshaped)) << "the window did not become " << width << "x" << height;
}

// A frame in which a flipped row order, a swapped channel, wrong padding or a shift by
// one pixel all show: the clear colour round the edge, a quad with a different colour
// at each corner, and a patch in which neighbouring pixels differ widely.
void drawPicture(int width, int height)
{
    glClearColor(clearColour[0] / 255.0f, clearColour[1] / 255.0f, clearColour[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int margin = 20;
    glShadeModel(GL_SMOOTH);
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    glVertex2i(margin, margin);
    glColor3f(0, 1, 0);
    glVertex2i(width - margin, margin);
    glColor3f(0, 0, 1);
    glVertex2i(width - margin, height - margin);
    glColor3f(1, 1, 0.5f);
    glVertex2i(margin, height - margin);
    glEnd();

    const int patchWidth = 67, patchHeight = 45;
    std::vector<unsigned char> patch;
    for (int i = 0; i < patchWidth * patchHeight * 3; ++i)
        patch.push_back(static_cast<unsigned char>(i * 97 + i / 7));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(width / 3, height / 4);
    glDrawPixels(patchWidth, patchHeight, GL_RGB, GL_UNSIGNED_BYTE, patch.data());
}

// Shows another frame first, so that a writer reading the front buffer would not
// find the picture there either.
void drawFrameAfterAnother(int width, int height)
{
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    drawPicture(width, height);
}

RgbImage readBack(int width, int height)
{
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    std::vector<unsigned char> bottomUp(std::size_t(3) * width * height);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    RgbImage image{width, height, {}};
    for (int y = height - 1; y >= 0; --y) {
        auto row = bottomUp.begin() + std::size_t(y) * width * 3;
        image.rgb.insert(image.rgb.end(), row, row + width * 3);
    }
    return image;
}

// Compares two images pixel by pixel with a tolerance per channel, saying where the
// first few differences are.
::testing::AssertionResult sameImage(const RgbImage& expected, const RgbImage& observed)
{
    if (expected.width != observed.width || expected.height != observed.height
        || observed.rgb.size() != expected.rgb.size())
        return ::testing::AssertionFailure()
            << "size " << observed.width << "x" << observed.height << ", expected "
            << expected.width << "x" << expected.height;
    const int tolerance = 2;
    int differing = 0;
    std::ostringstream where;
    for (std::size_t i = 0; i < expected.rgb.size(); i += 3) {
        bool differs = false;
        for (int c = 0; c < 3; ++c)
            differs |= std::abs(expected.rgb[i + c] - observed.rgb[i + c]) > tolerance;
        if (differs && ++differing <= 5) {
            const int pixel = static_cast<int>(i / 3);
            where << "\n  Probe color at (" << pixel % expected.width << "," << pixel / expected.width
                  << ") Expected: " << int(expected.rgb[i]) << " " << int(expected.rgb[i + 1]) << " "
                  << int(expected.rgb[i + 2]) << " Observed: " << int(observed.rgb[i]) << " "
                  << int(observed.rgb[i + 1]) << " " << int(observed.rgb[i + 2]);
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ (top row 0):" << where.str();
}

GLint integer(GLenum name)
{
    GLint value;
    glGetIntegerv(name, &value);
    return value;
}

struct WindowSize {
    int width;
    int height;
};

// State that would spoil a writer relying on what it found.
void spoilReadState()
{
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glPixelStorei(GL_PACK_ROW_LENGTH, 1000);
    glPixelStorei(GL_PACK_SKIP_ROWS, 2);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 3);
}

// The window at the size of the parameter with the picture drawn after another frame,
// the back buffer read into frame, then the read state spoilt for the writers.
class CaptureAtSize : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override
    {
        resizeWindow(width, height);
        if (HasFatalFailure()) return;
        drawFrameAfterAnother(width, height);
        frame = readBack(width, height);
        spoilReadState();
    }

    const int width = GetParam().width, height = GetParam().height;
    RgbImage frame;
    const ScratchDir dir;
};

// What a capture leaves: its rows' alignment (1 for TGA and PNG, 4 for BMP) and no
// row length or skips, and the read buffer as it was.
void expectRowsFromTheFront(int alignment)
{
    EXPECT_EQ(integer(GL_PACK_ALIGNMENT), alignment);
    EXPECT_EQ(integer(GL_PACK_ROW_LENGTH), 0);
    EXPECT_EQ(integer(GL_PACK_SKIP_ROWS), 0);
    EXPECT_EQ(integer(GL_PACK_SKIP_PIXELS), 0);
    EXPECT_EQ(integer(GL_READ_BUFFER), GL_FRONT);
}

// The TGA goes first and leaves a pack alignment of 1, which the BMP writer must not
// inherit at the widths whose rows need padding; the BMP's padding bytes, which
// glReadPixels does not write, are zero in the file.
TEST_P(CaptureAtSize, TgaThenBmpHoldTheBackBuffer)
{
    const std::string tga = dir.file("VarnoltTGA.tga"), bmp = dir.file("VarnoltBMP.bmp");
    ASSERT_TRUE(saveTGA(systemFiles, tga.c_str())) << std::strerror(errno);
    expectRowsFromTheFront(1);

    glPixelStorei(GL_PACK_ROW_LENGTH, 1000);
    glPixelStorei(GL_PACK_SKIP_ROWS, 2);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 3);
    ASSERT_TRUE(saveBMP(systemFiles, bmp.c_str())) << std::strerror(errno);
    expectRowsFromTheFront(4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    EXPECT_EQ(std::filesystem::file_size(tga), 18u + 3u * width * height);
    EXPECT_EQ(std::filesystem::file_size(bmp), 54u + std::uintmax_t(bmpRowBytes(width)) * height);
    const std::string bmpBytes = readFile(bmp);
    int nonZeroPadding = 0;
    for (int y = 0; y < height; ++y)
        for (int i = 3 * width; i < bmpRowBytes(width); ++i)
            nonZeroPadding += bmpBytes.at(54 + std::size_t(y) * bmpRowBytes(width) + i) != 0;
    EXPECT_EQ(nonZeroPadding, 0) << "padding bytes in the BMP that are not zero";
    DecodedFile tgaFile, bmpFile;
    ASSERT_TRUE(decodeWithPillow(tga, tgaFile)) << tga;
    ASSERT_TRUE(decodeWithPillow(bmp, bmpFile)) << bmp;
    EXPECT_EQ(tgaFile.format, "TGA");
    EXPECT_EQ(bmpFile.format, "BMP");
    EXPECT_TRUE(sameImage(frame, tgaFile.image)) << "TGA";
    EXPECT_TRUE(sameImage(frame, bmpFile.image)) << "BMP";
    EXPECT_TRUE(sameImage(tgaFile.image, bmpFile.image)) << "TGA against BMP";

    // The picture itself, so that the comparisons above did not compare nothing.
    int black = 0;
    for (std::size_t i = 0; i < frame.rgb.size(); i += 3)
        black += frame.rgb[i] + frame.rgb[i + 1] + frame.rgb[i + 2] < 30;
    EXPECT_LT(black, width * height / 10) << "the frame is mostly black";
    for (const DecodedFile* file : {&tgaFile, &bmpFile})
        for (int c = 0; c < 3 && !file->image.rgb.empty(); ++c)
            EXPECT_NEAR(file->image.rgb[c], clearColour[c], 3) << file->format << " top left corner";
}

// The PNG after spoiled state as well, read by both decoders, against the frame and
// against the TGA of the same frame.
TEST_P(CaptureAtSize, PngHoldsTheBackBuffer)
{
    const std::string png = dir.file("VarnoltPNG.png"), tga = dir.file("VarnoltTGA.tga");
    ASSERT_TRUE(savePNG(systemFiles, png.c_str())) << std::strerror(errno);
    expectRowsFromTheFront(1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ASSERT_TRUE(saveTGA(systemFiles, tga.c_str())) << std::strerror(errno);

    DecodedFile pngFile, tgaFile;
    RgbImage netpbmImage;
    ASSERT_TRUE(decodeWithPillow(png, pngFile)) << png;
    ASSERT_TRUE(decodeWithNetpbm(png, netpbmImage)) << png;
    ASSERT_TRUE(decodeWithPillow(tga, tgaFile)) << tga;
    EXPECT_EQ(pngFile.format, "PNG");
    EXPECT_EQ(pngFile.mode, "RGB");
    EXPECT_TRUE(sameImage(frame, pngFile.image)) << "PNG by Pillow";
    EXPECT_TRUE(sameImage(frame, netpbmImage)) << "PNG by netpbm";
    EXPECT_TRUE(sameImage(tgaFile.image, pngFile.image)) << "PNG against TGA";
    EXPECT_LT(std::filesystem::file_size(png), std::filesystem::file_size(tga));
}

INSTANTIATE_TEST_SUITE_P(Widths, CaptureAtSize,
                         ::testing::Values(WindowSize{500, 500}, WindowSize{501, 377},
                                           WindowSize{503, 250}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x"
                                 + std::to_string(info.param.height);
                         });

// The whole sequence of a save, the pixel buffer included, on a small odd window.
TEST(CaptureFaults, EveryFailingCallLosesNothing)
{
    const int width = 7, height = 3;
    resizeWindow(width, height);
    drawPicture(width, height);
    const struct {
        const char* name;
        bool (*save)(const FileSystem&, const char*);
    } writers[] = {{"saveTGA", saveTGA}, {"saveBMP", saveBMP}, {"savePNG", savePNG}};
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const FailurePoints points = checkEveryFailurePoint(writer.save);
        EXPECT_EQ(points.failedCalls.count("malloc"), 1u) << "the pixel buffer was never failed";
        std::printf("%s at %dx%d: %d failure points\n", writer.name, width, height, points.calls);
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // no window, no display
    // Fresh memory is not zero then, so that a writer relying on it shows.
    mallopt(M_PERTURB, 0x5a);
    // A new X server may refuse the first connections.
    for (int tries = 0;; ++tries) {
        if (Display* display = XOpenDisplay(nullptr)) {
            XCloseDisplay(display);
            break;
        }
        if (tries == 100) {
            std::fprintf(stderr, "no X display\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(500, 500);
    glutCreateWindow("capture test");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    if (!runEventsUntil([] { return displayed; })) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    const int status = RUN_ALL_TESTS();
    checkLeaksNow();
    return status;
}
