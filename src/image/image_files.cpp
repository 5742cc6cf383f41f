// The TGA and BMP encoders. Each file is a header and the pixels as the caller holds
// them, written in two blocks, saved whole or not at all: a failed save leaves
// neither a partial file nor a damaged older capture.
#include "image_files.h"

#include "files/replace_file.h"

#include <cstddef>
#include <cstdint>

int bmpRowBytes(int width) { return (3 * width + 3) & ~3; }

static void setLE16(unsigned char field[2], std::uint32_t value)
{
    field[0] = value & 0xff;
    field[1] = (value >> 8) & 0xff;
}

static void setLE32(unsigned char field[4], std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        field[i] = (value >> 8 * i) & 0xff;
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

// The BMP file header and its 40-byte info header as the file holds them: 54
// bytes, every field lowest byte first.
struct BmpHeader {
    unsigned char magic[2];
    unsigned char fileSize[4];
    unsigned char reserved[4];
    unsigned char pixelOffset[4];
    unsigned char infoSize[4];
    unsigned char width[4];
    unsigned char height[4];
    unsigned char planes[2];
    unsigned char bitsPerPixel[2];
    unsigned char compression[4];
    unsigned char imageSize[4];
    unsigned char xPixelsPerMetre[4];
    unsigned char yPixelsPerMetre[4];
    unsigned char coloursUsed[4];
    unsigned char coloursImportant[4];
};
static_assert(sizeof(BmpHeader) == 54, "the BMP header has no gaps");

static bool writeHeaderAndPixels(const FileSystem& files, const char* fileName, const void* header,
                                 std::size_t headerBytes, const unsigned char* pixels, std::size_t pixelBytes)
{
    ReplacementFile file;
    if (!beginReplacement(file, files, fileName))
        return false;
    writeReplacement(file, header, headerBytes);
    writeReplacement(file, pixels, pixelBytes);
    return finishReplacement(file);
}

bool writeTGA(const FileSystem& files, const char* fileName, const unsigned char* bgrPixels, int width, int height)
{
    TgaHeader header = {};
    header.imageType = 2;
    setLE16(header.width, width);
    setLE16(header.height, height);
    header.pixelDepth = 24;
    return writeHeaderAndPixels(files, fileName, &header, sizeof header, bgrPixels,
                                std::size_t(3) * width * height);
}

// Compression 0 (none), and 0 for the image size (allowed without compression), the
// resolutions and the colour counts.
bool writeBMP(const FileSystem& files, const char* fileName, const unsigned char* bgrRows, int width, int height)
{
    const std::size_t rowsBytes = std::size_t(bmpRowBytes(width)) * height;
    BmpHeader header = {};
    header.magic[0] = 'B';
    header.magic[1] = 'M';
    setLE32(header.fileSize, sizeof header + rowsBytes);
    setLE32(header.pixelOffset, sizeof header);
    setLE32(header.infoSize, 40);
    setLE32(header.width, width);
    setLE32(header.height, height);
    setLE16(header.planes, 1);
    setLE16(header.bitsPerPixel, 24);
    return writeHeaderAndPixels(files, fileName, &header, sizeof header, bgrRows, rowsBytes);
}
