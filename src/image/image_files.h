// Screen captures: the window's pixels as an uncompressed 24-bit TGA or BMP file.
#pragma once

#include <cstdio>

// Save the pixels of the current viewport, read from the back buffer, under
// fileName. True when the whole file was written; on failure errno tells why, no
// file or temporary file is left behind and an older file of that name is untouched.
bool saveTGA(const char* fileName);
bool saveBMP(const char* fileName);

// The file halves of the two writers, apart from the read-back, with the same
// result and the same care for an older file. Rows run from bottom to top. TGA
// pixels are blue, green, red with no row padding, as the file holds them; BMP
// pixels are red, green, blue, each row bmpRowBytes(width) bytes long.
bool writeTGA(const char* fileName, const unsigned char* bgrPixels, int width, int height);
bool writeBMP(const char* fileName, const unsigned char* rgbPixels, int width, int height);

// Pixels read back from here on are packed row after row with no gaps, whatever an
// earlier caller left in the pack state (push GL_CLIENT_PIXEL_STORE_BIT to keep it).
void packRowsTightly();

// A BMP row's length in bytes: three a pixel, rounded up to a multiple of 4.
int bmpRowBytes(int width);

// Little-endian output, lowest byte first, one byte at a time.
void putLE32(int value, std::FILE* file);
void putLE16(short value, std::FILE* file);
