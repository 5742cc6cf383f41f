// Screen captures as PNG: 8-bit RGB, compressed by libpng.
#pragma once

#include <string>

struct FileSystem;

// Writes width by height pixels, red, green, blue with no row padding and the rows
// from bottom to top (as glReadPixels gives them with a pack alignment of 1), as an
// 8-bit RGB PNG file with the top row first, through files. True when the whole file was written; on
// failure errno tells why, no file or temporary file is left behind and an older
// file of that name is untouched. errno is ENOMEM when an allocation failed, the
// write's own errno when writing failed, and EINVAL when libpng itself refused, as
// it does for a size that a PNG cannot hold: a width or height of 0 or less, or more
// than libpng's limit of 1,000,000.
bool writePNG(const FileSystem& files, const char* fileName, const unsigned char* rgbPixels, int width, int height);


// The same as a new file of the series prefix, number, suffix (VarnoltPNG-001.png,
// -002, ...) under the first name that nothing holds, never over another file; true
// with that name in savedName, false with errno EEXIST where every number is taken.
bool writeNumberedPNG(const FileSystem& files, const char* prefix, const char* suffix, const unsigned char* rgbPixels,
                      int width, int height, std::string& savedName);
