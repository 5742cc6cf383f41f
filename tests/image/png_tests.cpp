// The PNG writer without a window: its files, decoded by Pillow and by netpbm, hold
// exactly the pixels given and the TGA writer's picture of them; what libpng refuses,
// and what a failing file system or allocator leaves, with libpng silent throughout.
#include "capture_checks.h"
#include "pictures.h"
#include "support/in_child.h"

#include "image/image_files.h"
#include "image/png_file.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Bytes that do not compress, so that the file takes several chunks of data.
Picture noisePicture(int width, int height)
{
    Picture picture{width, height, {}};
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height * 3; ++i) {
        state = state * 1664525u + 1013904223u;
        picture.rgb.push_back(static_cast<unsigned char>(state >> 24));
    }
    return picture;
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The signature, then the header chunk: width, height, 8 bits a sample, colour type
// 2 (RGB), and no interlacing.
::testing::AssertionResult isRgb8Png(const std::string& file, int width, int height)
{
    const std::string signature = "\x89PNG\r\n\x1a\n";
    if (file.size() < 33 || file.compare(0, 8, signature) != 0 || file.compare(12, 4, "IHDR") != 0)
        return ::testing::AssertionFailure() << "no PNG signature and header";
    const std::uint32_t fileWidth = bigEndian32(file, 16), fileHeight = bigEndian32(file, 20);
    const int depth = file[24], colourType = file[25], interlace = file[28];
    if (fileWidth != std::uint32_t(width) || fileHeight != std::uint32_t(height) || depth != 8
        || colourType != 2 || interlace != 0)
        return ::testing::AssertionFailure()
            << fileWidth << "x" << fileHeight << ", depth " << depth << ", colour type " << colourType
            << ", interlace " << interlace;
    return ::testing::AssertionSuccess();
}

// A lossless file gives back every byte: no tolerance.
::testing::AssertionResult samePixels(const RgbImage& expected, const RgbImage& observed)
{
    if (expected.width != observed.width || expected.height != observed.height)
        return ::testing::AssertionFailure() << "size " << observed.width << "x" << observed.height;
    const int differing = countDifferentPixels(expected, observed, 0);
    if (differing == 0)
        return ::testing::AssertionSuccess();
    std::size_t first = 0;
    while (expected.rgb[first] == observed.rgb[first])
        ++first;
    const int x = static_cast<int>(first / 3) % expected.width, y = static_cast<int>(first / 3) / expected.width;
    return ::testing::AssertionFailure()
        << differing << " pixels differ, the first at (" << x << "," << y << ") (top row 0): "
        << describe(pixelAt(observed, x, y)) << ", expected " << describe(pixelAt(expected, x, y));
}

TEST(PngWriter, BothDecodersReadThePixelsBack)
{
    const Picture pictures[] = {
        patternPicture(1, 1),    patternPicture(2, 1),   patternPicture(3, 2),
        patternPicture(5, 3),    patternPicture(1, 300), patternPicture(2, 257),
        patternPicture(301, 7),  patternPicture(1001, 777),
        noisePicture(97, 61),
    };
    const ScratchDir dir;
    const std::string png = dir.file("capture.png"), tga = dir.file("capture.tga");
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        ASSERT_TRUE(writePNG(systemFiles, png.c_str(), picture.rgb.data(), picture.width, picture.height))
            << std::strerror(errno);
        EXPECT_TRUE(isRgb8Png(readFile(png), picture.width, picture.height));
        const RgbImage expected = picture.topRowFirst();

        DecodedFile pillow;
        ASSERT_TRUE(decodeWithPillow(png, pillow));
        EXPECT_EQ(pillow.format, "PNG");
        EXPECT_EQ(pillow.mode, "RGB");
        EXPECT_TRUE(samePixels(expected, pillow.image)) << "Pillow";
        RgbImage netpbm;
        ASSERT_TRUE(decodeWithNetpbm(png, netpbm));
        EXPECT_TRUE(samePixels(expected, netpbm)) << "netpbm";

        ASSERT_TRUE(writeTGA(systemFiles, tga.c_str(), picture.bgrRows().data(), picture.width, picture.height));
        DecodedFile tgaFile;
        ASSERT_TRUE(decodeWithPillow(tga, tgaFile));
        EXPECT_TRUE(samePixels(tgaFile.image, pillow.image)) << "against the TGA";
    }
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"capture.png", "capture.tga"}));
}

// Standard error goes to a file for as long as this lives, so that a test can see
// what a library printed there.
struct StandardErrorToFile {
    int saved;

    explicit StandardErrorToFile(const std::string& path)
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StandardErrorToFile()
    {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

TEST(PngWriter, SizesThatNoPngHoldsAreRefusedWithEinval)
{
    const struct {
        int width;
        int height;
    } sizes[] = {{0, 5}, {5, 0}, {0, 0}, {-1, 3}, {3, -1}, {1000001, 1}, {1, 1000001}};
    const ScratchDir dir, errors;
    const std::string path = dir.file("capture"), older = "an older capture";
    // As many pixels as the largest refused size has, so that nothing is read beyond.
    const std::vector<unsigned char> pixels(3 * 1000001, 0x55);
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        writeFile(path, older);
        bool written;
        {
            const StandardErrorToFile quiet(errors.file("stderr"));
            errno = 0;
            written = writePNG(systemFiles, path.c_str(), pixels.data(), size.width, size.height);
        }
        const int error = errno;
        EXPECT_FALSE(written);
        EXPECT_EQ(error, EINVAL) << std::strerror(error);
        EXPECT_EQ(readFile(path), older);
        EXPECT_EQ(dir.entries(), std::set<std::string>{"capture"});
        EXPECT_EQ(readFile(errors.file("stderr")), "") << "libpng printed its message";
    }
    // libpng's limit itself is no refusal.
    EXPECT_TRUE(writePNG(systemFiles, path.c_str(), pixels.data(), 1000000, 1)) << std::strerror(errno);
}

TEST(PngWriter, EveryFailingCallLosesNothingAndPrintsNothing)
{
    const Picture pictures[] = {patternPicture(3, 2), noisePicture(97, 61)};
    const ScratchDir errors;
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        FailurePoints points;
        {
            const StandardErrorToFile quiet(errors.file("stderr"));
            points = checkEveryFailurePoint([&](const FileSystem& files, const char* path) {
                return writePNG(files, path, picture.rgb.data(), picture.width, picture.height);
            });
        }
        // libpng's own blocks and zlib's, through the file system given.
        EXPECT_EQ(points.failedCalls.count("malloc"), 1u);
        EXPECT_EQ(readFile(errors.file("stderr")), "") << "libpng printed its message";
        std::printf("PNG writer at %dx%d: %d failure points in four ways of saving\n", picture.width,
                    picture.height, points.calls);
    }
}

// A real write failure, which reaches libpng's write callback as the system's own
// errno rather than the one a test injects.
TEST(PngWriter, FileSizeLimitInTheMiddleLosesNothing)
{
    const Picture picture = noisePicture(300, 200);
    const ScratchDir dir;
    const std::string path = dir.file("capture");
    ASSERT_TRUE(writePNG(systemFiles, path.c_str(), picture.rgb.data(), picture.width, picture.height));
    const rlim_t limit = std::filesystem::file_size(path) / 2;
    const std::string older = "an older capture";
    writeFile(path, older);
    const int unexpectedSuccess = 0, setupFailed = 254;
    const int status = inChild([&] {
        const rlimit fileSize = {limit, limit};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return setupFailed;
        return writePNG(systemFiles, path.c_str(), picture.rgb.data(), picture.width, picture.height) ? unexpectedSuccess
                                                                                           : errno;
    });
    EXPECT_EQ(status, EFBIG) << (status == unexpectedSuccess ? "saved" : std::strerror(status));
    EXPECT_EQ(readFile(path), older);
    EXPECT_EQ(dir.entries(), std::set<std::string>{"capture"});
}

} // namespace
