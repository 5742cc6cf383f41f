// Screen captures: the window's pixels read back and saved as a TGA, BMP or PNG file,
// and the picture buffer that --save-image draws into instead of the window.
#pragma once

#include "files/failure.h"

#include <optional>
#include <string>

struct FileSystem;

// Save the pixels of the current viewport, read from the back buffer (the window's,
// or the picture buffer's once it is made), under
// fileName through files, with the result and the care for an older file of writeTGA and
// writeBMP; a read-back that OpenGL flags (openGLTrouble) writes nothing and fails
// with ENOMEM. Each sets the pack state it reads with and leaves it so: tight rows
// for TGA and PNG (as packRowsTightly), rows aligned to 4 bytes for BMP.
bool saveTGA(const FileSystem& files, const char* fileName);
bool saveBMP(const FileSystem& files, const char* fileName);
bool savePNG(const FileSystem& files, const char* fileName);
// The same as a new PNG file of the series prefix, number, suffix under its first
// free name (writeNumberedPNG), which it gives in savedName.
bool saveNumberedPNG(const FileSystem& files, const char* prefix, const char* suffix, std::string& savedName);

// What OpenGL has flagged since the last call, its error flags cleared: "" for nothing,
// else the reason a picture drawn meanwhile cannot be trusted ("OpenGL ran out of
// memory"): a frame that ran out of memory may lack its depth buffer or its pixels.
std::string openGLTrouble();

// Pixels read back from here on are packed row after row with no gaps, whatever an
// earlier caller left in the pack state (push GL_CLIENT_PIXEL_STORE_BIT to keep it).
void packRowsTightly();
// The same for pixels and textures sent from here on.
void unpackRowsTightly();

// A picture drawn off the screen, for --save-image: a GLX pixel buffer of the
// window's own framebuffer configuration (its colour and depth bits, and the window's
// way of laying out rows, which a framebuffer object does not share: one drawn there
// differs from the window's at a few edge pixels), so that a frame drawn into it is
// byte for byte the frame that a window of its size would hold in its back buffer,
// whether or not the window shows, or is ever drawn.

// The largest picture, each side: OpenGL's largest render target and viewport, and
// the limits in words for a refusal ("at most 16384 x 16384").
struct PictureLimits {
    int width, height;
    std::string text;
};
PictureLimits pictureLimits();

// Makes a picture buffer of this size and draws and reads from it from now on, with
// the window's context, until the process ends. A failure where the window's OpenGL
// has no pixel buffers (GLX 1.3) or cannot make one of this size.
std::optional<Failure> openPictureBuffer(int width, int height);
