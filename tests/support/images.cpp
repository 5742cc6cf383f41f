/*
 * Packed RGB arrays are probed and compared here pixel by pixel, and image files are turned into
 * such arrays by running an outside decoder as a child process. Both decoders take the same path:
 * runForOutput forks the program and gathers its standard output, then the caller parses a text
 * header and takes the bytes after it as rows. The number of those bytes must equal width times
 * height times three, so a truncated output is refused and not compared. Rows carry no padding,
 * which the index arithmetic relies on.
 */
#include "support/images.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

Rgb pixelAt(const RgbImage& image, int x, int y)
{
    // The caller keeps (x, y) inside the image, as nothing is checked. In an image 4 wide, (1, 2)
    // starts at byte (2 * 4 + 1) * 3 = 27.
    const unsigned char* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

int maxChannelDifference(const RgbImage& a, const RgbImage& b)
{
    if (a.width != b.width || a.height != b.height) return -1;
    int largest = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
    return largest;
}

int countDifferentPixels(const RgbImage& a, const RgbImage& b, int tolerance)
{
    // Images of different sizes count as the larger area: 4 by 4 against 2 by 10 gives 20.
    if (a.width != b.width || a.height != b.height) return std::max(a.width * a.height, b.width * b.height);
    int count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        for (std::size_t c = i; c < i + 3; ++c) {
            if (std::abs(a.rgb[c] - b.rgb[c]) > tolerance) {
                ++count;
                // One channel beyond the tolerance settles the pixel, so it counts once even if
                // all three differ.
                break;
            }
        }
    }
    return count;
}

int countPixelsNear(const RgbImage& image, int x, int y, int radius, bool (*matches)(Rgb))
{
    int count = 0;
    // The bounds are clipped before pixelAt is called: x = 0 with radius 1 visits columns 0 and 1.
    for (int py = std::max(0, y - radius); py <= std::min(image.height - 1, y + radius); ++py)
        for (int px = std::max(0, x - radius); px <= std::min(image.width - 1, x + radius); ++px)
            if (matches(pixelAt(image, px, py))) ++count;
    return count;
}

std::string describe(Rgb pixel)
{
    std::ostringstream text;
    text << '(' << pixel.r << ", " << pixel.g << ", " << pixel.b << ')';
    return text.str();
}

namespace {

// One header line, then the raw RGB rows, so that the C++ side needs no decoder.
const char* const pillowScript =
    "import sys\n"
    "from PIL import Image\n"
    "with Image.open(sys.argv[1]) as im:\n"
    "    fmt, mode = im.format, im.mode\n"
    "    rgb = im.convert('RGB')\n"
    "    sys.stdout.write('%s %s %d %d\\n' % (fmt, mode, rgb.width, rgb.height))\n"
    "    sys.stdout.flush()\n"
    "    sys.stdout.buffer.write(rgb.tobytes())\n";

// The system's interpreter, for the distribution's Pillow; not whatever python3 is
// first on the PATH.
const char* const python = "/usr/bin/python3";

// Runs a program with its arguments (a null-terminated list, the program's path
// first) and collects its standard output.
bool runForOutput(const char* const arguments[], std::string& output)
{
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(arguments[0], const_cast<char* const*>(arguments));
        std::perror(arguments[0]);
        // _exit skips the exit handlers and the stdio buffers copied from the test, which would
        // otherwise be written twice.
        _exit(127);
    }
    // With this write end still open, the read below would never see the end of the output.
    close(out[1]);
    char buffer[65536];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // The wait comes after the reading: a child with more output than the pipe holds would block,
    // and waiting first would hang both.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool decodeWithPillow(const std::string& path, DecodedFile& decoded)
{
    std::string output;
    const char* const arguments[] = {python, "-c", pillowScript, path.c_str(), nullptr};
    if (!runForOutput(arguments, output)) return false;
    const std::string::size_type end = output.find('\n');
    if (end == std::string::npos) return false;
    std::istringstream header(output.substr(0, end));
    RgbImage image;
    // The format and mode may be overwritten even when a later check fails; the caller's image is
    // replaced on success alone.
    if (!(header >> decoded.format >> decoded.mode >> image.width >> image.height)) return false;
    const std::size_t size = static_cast<std::size_t>(image.width) * image.height * 3;
    if (output.size() - end - 1 != size) return false;
    image.rgb.assign(output.begin() + static_cast<std::ptrdiff_t>(end + 1), output.end());
    decoded.image = std::move(image);
    return true;
}

bool decodeWithNetpbm(const std::string& path, RgbImage& image)
{
    std::string output;
    const char* const arguments[] = {"/usr/bin/pngtopnm", path.c_str(), nullptr};
    if (!runForOutput(arguments, output)) return false;
    // A binary PPM: "P6", width, height and the largest value, each after white
    // space, then one white space character and the rows.
    std::istringstream header(output);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    if (!(header >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255) return false;
    // The stream stands just behind the largest value, and 1 skips the single white space. For
    // "P6\n2 1\n255\n" that is 10 + 1 = 11, and 6 bytes of pixels must follow.
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    const std::size_t size = static_cast<std::size_t>(width) * height * 3;
    if (output.size() != start + size) return false;
    image.width = width;
    image.height = height;
    image.rgb.assign(output.begin() + static_cast<std::ptrdiff_t>(start), output.end());
    return true;
}
