// The PNG capture's read-back: the frame just drawn, from the back buffer whatever
// the read buffer is, as the TGA and BMP captures read it.
#include "png_file.h"

#include "files/file_ops.h"
#include "image/image_files.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

bool savePNG(const char* fileName)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    // Never zero bytes, so that null always means the allocation failed.
    unsigned char* pixels =
        static_cast<unsigned char*>(ioMalloc(std::max<std::size_t>(std::size_t(3) * width * height, 1)));
    if (!pixels)
        return false;
    packRowsTightly();
    GLint readBuffer;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glReadBuffer(readBuffer);
    const bool written = writePNG(fileName, pixels, width, height);
    // The free must not overwrite the failure's errno.
    const int error = errno;
    std::free(pixels);
    errno = error;
    return written;
}
