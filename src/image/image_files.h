// The TGA and BMP encoders: pixels already in memory, saved as an uncompressed
// 24-bit file. No OpenGL here; capture.h reads the window's pixels for them.
#pragma once

struct FileSystem;

// Each writes its file under fileName through files. True when the whole file was written; on
// failure errno tells why, no file or temporary file is left behind and an older
// file of that name is untouched. Rows run from bottom to top and pixels are blue,
// green, red, as both files hold them: TGA rows have no padding; BMP rows are
// bmpRowBytes(width) bytes long, their padding bytes zero, and go to the file as
// they are.
bool writeTGA(const FileSystem& files, const char* fileName, const unsigned char* bgrPixels, int width, int height);
bool writeBMP(const FileSystem& files, const char* fileName, const unsigned char* bgrRows, int width, int height);

// A BMP row's length in bytes: three a pixel, rounded up to a multiple of 4.
int bmpRowBytes(int width);
