// Screen captures: the window's pixels as an uncompressed 24-bit TGA or BMP file.
#pragma once

#include <cstdio>

// Save the pixels of the current viewport, read from the back buffer, under
// fileName. True when the whole file was written; on failure errno tells why, no
// file or temporary file is left behind and an older file of that name is untouched.
bool saveTGA(const char* fileName);
bool saveBMP(const char* fileName);

// A BMP row's length in bytes: three a pixel, rounded up to a multiple of 4.
int bmpRowBytes(int width);

// Little-endian output, lowest byte first, one byte at a time.
void putLE32(int value, std::FILE* file);
void putLE16(short value, std::FILE* file);
