// The PNG writer: libpng encodes, the whole-or-nothing file writer stores, and every
// allocation and write goes through the file system it is given, so that a test can fail any of
// them. libpng reports a failure by calling an error function that must not return;
// it jumps back into encode, and the reason waits in the PngWriter.
#include "png_file.h"

#include "files/file_system.h"
#include "files/replace_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdlib>

// Chosen on the viewer's frame at 1920 by 1080 (make bench), against the TGA capture
// of the same frame, read-back included in both. The frame is mostly flat background
// with smoothly shaded solids, so every setting makes a file of a few per cent of the
// TGA's and what differs is the time. libpng's default (level 6, each row's filter
// chosen among all five) took 7.4 times the TGA's time, level 1 with that choice 4.6,
// level 6 with Up alone 3.6 to 4.7. At level 1 with one filter for every row: None
// 1.35 to 2.1 times for 3.8% of the size (6.7% zoomed in), Sub 1.55 to 1.85 for 2.8%
// (4.3%), Up 1.5 to 1.85 for 2.5% (3.8%). Up is as fast as Sub and smaller, since the
// shading changes as little down a column as along a row. Level 3 saves another
// tenth of the size for a quarter more time. zlib's run-length strategy saves less
// than a tenth on this frame and, finding nothing but runs, would lose where the
// picture has detail, such as the readout's text.
static const int compressionLevel = 1;
static const int rowFilter = PNG_FILTER_UP;

namespace {

// What libpng's callbacks share with writePNG.
struct PngWriter {
    const FileSystem* files;
    // The name to replace, or for a numbered file the series' words around the number.
    const char* fileName;
    const char* numberedSuffix;
    ReplacementFile file;
    // file was begun, and must be finished or abandoned.
    bool begun;
    // The first failure as an errno value; 0 while all has gone well.
    int error;
};

void recordError(PngWriter& writer, int error)
{
    if (writer.error == 0)
        writer.error = error;
}

png_voidp allocate(png_structp png, png_alloc_size_t size)
{
    PngWriter& writer = *static_cast<PngWriter*>(png_get_mem_ptr(png));
    void* block = writer.files->allocate(size);
    if (!block)
        recordError(writer, ENOMEM);
    return block;
}

void release(png_structp, png_voidp block) { std::free(block); }

// Every failure ends here, libpng's own refusals and those that follow a failed
// allocation or write, whose errno, recorded first, is the truer reason. libpng's
// message goes nowhere: the caller reports errno.
[[noreturn]] void fail(png_structp png, png_const_charp)
{
    recordError(*static_cast<PngWriter*>(png_get_error_ptr(png)), EINVAL);
    png_longjmp(png, 1);
}

// A warning while writing leaves the file sound, and the viewer's output is the
// user's: nothing is printed.
void ignoreWarning(png_structp, png_const_charp) {}

void write(png_structp png, png_bytep data, std::size_t size)
{
    PngWriter& writer = *static_cast<PngWriter*>(png_get_io_ptr(png));
    if (!writeReplacement(writer.file, data, size)) {
        recordError(writer, writer.file.error);
        png_error(png, "write failed");
    }
}

// finishReplacement flushes the stream; libpng's own flush would take the PngWriter
// for a FILE.
void flush(png_structp) {}

// Everything that a failure may jump out of. What this function changes lives in the
// caller's PngWriter, not in this frame, so that nothing is lost by the jump.
bool encode(png_structp png, png_infop info, PngWriter& writer, const unsigned char* rgbPixels, int width,
            int height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &writer, write, flush);
    // libpng checks the size here, so that an image it refuses makes no file.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, compressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, rowFilter);
    const bool begun = writer.numberedSuffix
                           ? beginNumberedFile(writer.file, *writer.files, writer.fileName, writer.numberedSuffix)
                           : beginReplacement(writer.file, *writer.files, writer.fileName);
    if (!begun) {
        recordError(writer, errno);
        return false;
    }
    writer.begun = true;
    png_write_info(png, info);
    const std::size_t rowBytes = std::size_t(3) * width;
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, rgbPixels + y * rowBytes);
    png_write_end(png, nullptr);
    return true;
}

// Writes the file over fileName, or numbered after fileName as a prefix where suffix
// is given, and says the name it took in savedName.
bool writeAs(const FileSystem& files, const char* fileName, const char* suffix, const unsigned char* rgbPixels,
             int width, int height, std::string* savedName)
{
    PngWriter writer{};
    writer.files = &files;
    writer.fileName = fileName;
    writer.numberedSuffix = suffix;
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &writer, fail, ignoreWarning,
                                                &writer, allocate, release);
    if (!png) {
        errno = writer.error != 0 ? writer.error : ENOMEM;
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info)
        recordError(writer, ENOMEM);
    const bool encoded = info && encode(png, info, writer, rgbPixels, width, height);
    png_destroy_write_struct(&png, &info);
    if (!writer.begun) {
        errno = writer.error;
        return false;
    }
    // A file that libpng gave up on is abandoned with the reason as its failure.
    if (!encoded && writer.file.error == 0)
        writer.file.error = writer.error;
    if (!finishReplacement(writer.file))
        return false;
    if (savedName)
        *savedName = writer.file.fileName;
    return true;
}

} // namespace

bool writePNG(const FileSystem& files, const char* fileName, const unsigned char* rgbPixels, int width, int height)
{
    return writeAs(files, fileName, nullptr, rgbPixels, width, height, nullptr);
}

bool writeNumberedPNG(const FileSystem& files, const char* prefix, const char* suffix, const unsigned char* rgbPixels,
                      int width, int height, std::string& savedName)
{
    return writeAs(files, prefix, suffix, rgbPixels, width, height, &savedName);
}

