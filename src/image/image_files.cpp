// The TGA and BMP capture writers. A capture is saved whole or not at all: a failed
// save leaves neither a partial file nor a damaged older capture.
#include "image_files.h"

#include "files/file_ops.h"
#include "files/replace_file.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// BMP rows are reordered into a block of whole rows about this long and written
// one block at a time: few system calls, and the block stays in the cache on its way
// to the file.
static const std::size_t bmpBlockBytes = 1 << 20;

// putLE32 and putLE16 have no result: the first failure of their writes waits here,
// as an errno value, for the writer to collect it.
static int putError;

static void putByte(unsigned int byte, std::FILE* file)
{
    const unsigned char data = static_cast<unsigned char>(byte);
    if (ioFwrite(&data, 1, file) != 1 && putError == 0)
        putError = errno;
}

void putLE32(int value, std::FILE* file)
{
    const unsigned int bits = static_cast<unsigned int>(value);
    for (int shift = 0; shift < 32; shift += 8)
        putByte((bits >> shift) & 0xff, file);
}

void putLE16(short value, std::FILE* file)
{
    const unsigned int bits = static_cast<unsigned short>(value);
    putByte(bits & 0xff, file);
    putByte(bits >> 8, file);
}

int bmpRowBytes(int width) { return (3 * width + 3) & ~3; }

// The clean-up after a failure must not overwrite the failure's errno.
static void freeKeepingErrno(void* block)
{
    const int error = errno;
    std::free(block);
    errno = error;
}

// Never zero bytes, so that null always means the allocation failed.
static unsigned char* allocateBytes(std::size_t size)
{
    return static_cast<unsigned char*>(ioMalloc(std::max<std::size_t>(size, 1)));
}

// What a format's writer gets: the pixels, and for BMP a block of blockRows rows to
// reorder them in.
struct Capture {
    const unsigned char* pixels;
    int width;
    int height;
    unsigned char* block;
    int blockRows;
};

// Writes the headers and rows of one format; a failed write is kept in the file.
using BodyWriter = void (*)(ReplacementFile& file, const Capture& capture);

static bool writeCapture(const char* fileName, const Capture& capture, BodyWriter writeBody)
{
    ReplacementFile file;
    if (!beginReplacement(file, fileName))
        return false;
    writeBody(file, capture);
    return finishReplacement(file);
}

// The TGA header as the file holds it: 18 bytes, the 16-bit fields lowest byte first.
struct TgaHeader {
    unsigned char idLength;
    unsigned char colorMapType;
    unsigned char imageType;
    unsigned char colorMapFirst[2];
    unsigned char colorMapLength[2];
    unsigned char colorMapEntrySize;
    unsigned char xOrigin[2];
    unsigned char yOrigin[2];
    unsigned char width[2];
    unsigned char height[2];
    unsigned char pixelDepth;
    unsigned char descriptor;
};
static_assert(sizeof(TgaHeader) == 18, "the TGA header has no gaps");

static void setLE16(unsigned char field[2], int value)
{
    field[0] = value & 0xff;
    field[1] = (value >> 8) & 0xff;
}

static void writeTgaBody(ReplacementFile& file, const Capture& image)
{
    TgaHeader header = {};
    header.imageType = 2;
    setLE16(header.width, image.width);
    setLE16(header.height, image.height);
    header.pixelDepth = 24;
    const std::size_t pixelBytes = std::size_t(3) * image.width * image.height;
    writeReplacement(file, &header, sizeof header);
    writeReplacement(file, image.pixels, pixelBytes);
}

// Copies bytes bytes (a multiple of 3) of red, green, blue pixels to bgr as blue,
// green, red. Eight pixels go at a time as three 64-bit words, almost twice as fast
// as byte by byte, which matters beside the read-back itself.
static void swapRedAndBlue(unsigned char* bgr, const unsigned char* rgb, int bytes)
{
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the masks take byte 0 as the lowest");
    int i = 0;
    for (; i + 24 <= bytes; i += 24) {
        std::uint64_t a, b, c;
        std::memcpy(&a, rgb + i, 8);
        std::memcpy(&b, rgb + i + 8, 8);
        std::memcpy(&c, rgb + i + 16, 8);
        // Each byte stays, or takes the byte two places later or earlier; the pixels
        // that straddle two words (bytes 6 to 8 and 15 to 17) reach into the next word.
        const std::uint64_t x = (a & 0xff0000ff0000ff00) | (a >> 16 & 0x00000000ff0000ff)
            | (a << 16 & 0x0000ff0000ff0000) | (b & 0xff) << 48;
        const std::uint64_t y = (b & 0x0000ff0000ff0000) | (b >> 16 & 0x000000ff0000ff00)
            | (b << 16 & 0x00ff0000ff000000) | (a >> 48 & 0xff) | (c >> 8 & 0xff) << 56;
        const std::uint64_t z = (c & 0x00ff0000ff0000ff) | (c >> 16 & 0x0000ff0000ff0000)
            | (c << 16 & 0xff0000ff00000000) | (b >> 56) << 8;
        std::memcpy(bgr + i, &x, 8);
        std::memcpy(bgr + i + 8, &y, 8);
        std::memcpy(bgr + i + 16, &z, 8);
    }
    for (; i < bytes; i += 3) {
        bgr[i] = rgb[i + 2];
        bgr[i + 1] = rgb[i + 1];
        bgr[i + 2] = rgb[i];
    }
}

static void writeBmpBody(ReplacementFile& replacement, const Capture& image)
{
    const int rowBytes = bmpRowBytes(image.width);
    const int headerBytes = 54;
    std::FILE* file = replacement.stream;
    putError = 0;
    putByte('B', file);
    putByte('M', file);
    putLE32(headerBytes + rowBytes * image.height, file);
    putLE16(0, file);
    putLE16(0, file);
    putLE32(headerBytes, file);
    putLE32(40, file);
    putLE32(image.width, file);
    putLE32(image.height, file);
    putLE16(1, file);
    putLE16(24, file);
    for (int field = 0; field < 6; ++field)
        putLE32(0, file); // compression, image size, resolutions, colours used and important
    if (putError != 0) {
        replacement.error = putError;
        return;
    }

    const int pixelBytes = 3 * image.width;
    for (int y = 0; y < image.height; y += image.blockRows) {
        const int rows = std::min(image.blockRows, image.height - y);
        for (int r = 0; r < rows; ++r) {
            const unsigned char* rgb = image.pixels + std::size_t(y + r) * rowBytes;
            unsigned char* bgr = image.block + std::size_t(r) * rowBytes;
            swapRedAndBlue(bgr, rgb, pixelBytes);
            std::fill(bgr + pixelBytes, bgr + rowBytes, 0);
        }
        if (!writeReplacement(replacement, image.block, std::size_t(rows) * rowBytes))
            return;
    }
}

bool writeTGA(const char* fileName, const unsigned char* bgrPixels, int width, int height)
{
    return writeCapture(fileName, {bgrPixels, width, height, nullptr, 0}, writeTgaBody);
}

bool writeBMP(const char* fileName, const unsigned char* rgbPixels, int width, int height)
{
    const int rowBytes = bmpRowBytes(width);
    const int blockRows = std::max<int>(1, bmpBlockBytes / std::max(rowBytes, 1));
    unsigned char* block = allocateBytes(std::size_t(blockRows) * rowBytes);
    if (!block)
        return false;
    const bool written = writeCapture(fileName, {rgbPixels, width, height, block, blockRows},
                                      writeBmpBody);
    freeKeepingErrno(block);
    return written;
}

// Both writers read the frame just drawn into the back buffer, whatever the read
// buffer is: the front buffer of a double-buffered window need not hold that frame,
// and on some renderers reads as black.
void packRowsTightly()
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
}

static void readBackBuffer(int width, int height, GLenum format, unsigned char* pixels)
{
    GLint readBuffer;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    glReadBuffer(readBuffer);
}

static void viewportSize(int& width, int& height)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
}

bool saveTGA(const char* fileName)
{
    int width, height;
    viewportSize(width, height);
    unsigned char* pixels = allocateBytes(std::size_t(3) * width * height);
    if (!pixels)
        return false;
    packRowsTightly();
    readBackBuffer(width, height, GL_BGR, pixels);
    const bool written = writeTGA(fileName, pixels, width, height);
    freeKeepingErrno(pixels);
    return written;
}

bool saveBMP(const char* fileName)
{
    int width, height;
    viewportSize(width, height);
    unsigned char* pixels = allocateBytes(std::size_t(bmpRowBytes(width)) * height);
    if (!pixels)
        return false;
    GLint rowLength;
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    // Rows of width pixels aligned to 4 bytes start every bmpRowBytes(width) bytes,
    // whatever alignment an earlier caller left.
    glPixelStorei(GL_PACK_ROW_LENGTH, width);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    readBackBuffer(width, height, GL_RGB, pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    const bool written = writeBMP(fileName, pixels, width, height);
    freeKeepingErrno(pixels);
    return written;
}
