// The read-back behind the captures: the viewport's pixels, from the back buffer,
// in the layout their file holds, handed to the encoder; and the picture buffer.
#include "capture.h"

#include "image/image_files.h"
#include "image/png_file.h"

#include "files/file_system.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

void packRowsTightly()
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
}

void unpackRowsTightly()
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

std::string openGLTrouble()
{
    bool outOfMemory = false;
    GLenum other = GL_NO_ERROR;
    // Each kind of error has a flag of its own; a bounded loop, should a broken
    // context flag one for ever.
    for (int i = 0; i < 32; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (error == GL_OUT_OF_MEMORY)
            outOfMemory = true;
        else
            other = error;
    }
    if (outOfMemory) return "OpenGL ran out of memory";
    if (other == GL_NO_ERROR) return "";
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(other));
    return std::string("OpenGL flagged error ") + code;
}

// Writes the rows read back to their file.
using Encoder = std::function<bool(const unsigned char* rows, int width, int height)>;

// Reads rows of format (blue, green, red or red, green, blue) aligned to alignment
// bytes, bottom row first: a pack alignment of 1 gives TGA's rows, 4 BMP's. The back buffer holds the frame just
// drawn, whatever the read buffer is: the front buffer of a double-buffered window
// need not hold that frame, and on some renderers reads as black.
static bool saveCapture(const FileSystem& files, GLenum format, int alignment, const Encoder& encode)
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
    if (!openGLTrouble().empty()) {
        std::free(rows);
        errno = ENOMEM;
        return false;
    }
    // glReadPixels leaves the bytes that pad a row as they were.
    for (int y = 0; y < height; ++y)
        std::memset(rows + std::size_t(y) * rowBytes + pixelBytes, 0, rowBytes - pixelBytes);
    const bool written = encode(rows, width, height);
    // Freeing must not overwrite the failure's errno.
    const int error = errno;
    std::free(rows);
    errno = error;
    return written;
}

bool saveTGA(const FileSystem& files, const char* fileName)
{
    return saveCapture(files, GL_BGR, 1, [&](const unsigned char* rows, int width, int height) {
        return writeTGA(files, fileName, rows, width, height);
    });
}

bool saveBMP(const FileSystem& files, const char* fileName)
{
    return saveCapture(files, GL_BGR, 4, [&](const unsigned char* rows, int width, int height) {
        return writeBMP(files, fileName, rows, width, height);
    });
}

bool savePNG(const FileSystem& files, const char* fileName)
{
    return saveCapture(files, GL_RGB, 1, [&](const unsigned char* rows, int width, int height) {
        return writePNG(files, fileName, rows, width, height);
    });
}

bool saveNumberedPNG(const FileSystem& files, const char* prefix, const char* suffix, std::string& savedName)
{
    return saveCapture(files, GL_RGB, 1, [&](const unsigned char* rows, int width, int height) {
        return writeNumberedPNG(files, prefix, suffix, rows, width, height, savedName);
    });
}

// The configuration of the window's context, from which the picture buffer takes its
// bits; null where GLX is older than 1.3 or names none.
static GLXFBConfig windowConfig(Display* display)
{
    int id = 0;
    if (!display || glXQueryContext(display, glXGetCurrentContext(), GLX_FBCONFIG_ID, &id) != Success) return nullptr;
    const int wanted[] = {GLX_FBCONFIG_ID, id, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    GLXFBConfig config = configs && count > 0 ? configs[0] : nullptr;
    if (configs) XFree(configs);
    int drawables = 0;
    if (config && glXGetFBConfigAttrib(display, config, GLX_DRAWABLE_TYPE, &drawables) == Success &&
        (drawables & GLX_PBUFFER_BIT))
        return config;
    return nullptr;
}

PictureLimits pictureLimits()
{
    // Mesa's GLX names 4096 as its largest pixel buffer but draws what its render
    // targets take (16384 by 16384 here): OpenGL's own limits bound the picture.
    GLint renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    renderbuffer = std::max(viewport[0], viewport[1]);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    const int width = std::min(renderbuffer, viewport[0]), height = std::min(renderbuffer, viewport[1]);
    return {width, height, "at most " + std::to_string(width) + " x " + std::to_string(height)};
}

// X reports a failed pixel buffer as an error event, which by default ends the
// program; while one is made, the error is noted instead.
static bool pictureRefused = false;
static int notePictureRefused(Display*, XErrorEvent*)
{
    pictureRefused = true;
    return 0;
}

std::optional<Failure> openPictureBuffer(int width, int height)
{
    Display* display = glXGetCurrentDisplay();
    const GLXFBConfig config = windowConfig(display);
    if (!config) return Failure{"this OpenGL has no off-screen pixel buffers (GLX 1.3), which --save-image draws into"};
    const int size[] = {GLX_PBUFFER_WIDTH, width, GLX_PBUFFER_HEIGHT, height, None};
    XSync(display, False);
    pictureRefused = false;
    const auto previous = XSetErrorHandler(notePictureRefused);
    const GLXPbuffer picture = glXCreatePbuffer(display, config, size);
    XSync(display, False);
    const bool current = picture && !pictureRefused &&
                         glXMakeContextCurrent(display, picture, picture, glXGetCurrentContext());
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!current || pictureRefused)
        return Failure{"could not make a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels off the screen"};
    return std::nullopt;
}
