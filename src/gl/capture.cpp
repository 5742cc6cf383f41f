// The read-back behind the captures: the viewport's pixels, from the back buffer,
// in the layout their file holds, handed to the encoder.
#include "capture.h"

#include "image/image_files.h"
#include "image/png_file.h"

#include "files/file_system.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

void packRowsTightly()
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
}

using Encoder = bool (*)(const FileSystem& files, const char* fileName, const unsigned char* rows, int width,
                        int height);

// Reads rows of format (blue, green, red or red, green, blue) aligned to alignment
// bytes, bottom row first: a pack alignment of 1 gives TGA's rows, 4 BMP's. The back buffer holds the frame just
// drawn, whatever the read buffer is: the front buffer of a double-buffered window
// need not hold that frame, and on some renderers reads as black.
static bool saveCapture(const FileSystem& files, const char* fileName, GLenum format, int alignment,
                        Encoder encode)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    const int pixelBytes = 3 * width;
    const int rowBytes = (pixelBytes + alignment - 1) / alignment * alignment;
    // Never zero bytes, so that null always means the allocation failed.
    unsigned char* rows = static_cast<unsigned char*>(
        files.allocate(std::max<std::size_t>(std::size_t(rowBytes) * height, 1)));
    if (!rows)
        return false;
    packRowsTightly();
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    GLint readBuffer;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, format, GL_UNSIGNED_BYTE, rows);
    glReadBuffer(readBuffer);
    // glReadPixels leaves the bytes that pad a row as they were.
    for (int y = 0; y < height; ++y)
        std::memset(rows + std::size_t(y) * rowBytes + pixelBytes, 0, rowBytes - pixelBytes);
    const bool written = encode(files, fileName, rows, width, height);
    // Freeing must not overwrite the failure's errno.
    const int error = errno;
    std::free(rows);
    errno = error;
    return written;
}

bool saveTGA(const FileSystem& files, const char* fileName)
{
    return saveCapture(files, fileName, GL_BGR, 1, writeTGA);
}

bool saveBMP(const FileSystem& files, const char* fileName)
{
    return saveCapture(files, fileName, GL_BGR, 4, writeBMP);
}

bool savePNG(const FileSystem& files, const char* fileName)
{
    return saveCapture(files, fileName, GL_RGB, 1, writePNG);
}
