// Pixels as tests compare them: plain RGB images, probes with a tolerance, and image
// files decoded by independent decoders (Pillow, through /usr/bin/python3, and
// netpbm).
#pragma once

#include <string>
#include <vector>

// Three bytes a pixel, red first, the top row first (the order of X and of Pillow;
// OpenGL's bottom-up rows are turned over by whoever reads them).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const RgbImage& image, int x, int y);

// The largest difference of one channel between two images of the same size, or
// -1 when the sizes differ.
int maxChannelDifference(const RgbImage& a, const RgbImage& b);

// How many pixels differ by more than tolerance in some channel (all of them when
// the sizes differ).
int countDifferentPixels(const RgbImage& a, const RgbImage& b, int tolerance);

// How many pixels of the square of the given radius around (x, y), clipped to the
// image, satisfy the predicate.
int countPixelsNear(const RgbImage& image, int x, int y, int radius, bool (*matches)(Rgb));

// "(r, g, b)" for failure messages.
std::string describe(Rgb pixel);

// An image file as Pillow reads it: its format ("TGA", "BMP"), its mode before
// conversion ("RGB", ...), and its pixels converted to RGB.
struct DecodedFile {
    std::string format;
    std::string mode;
    RgbImage image;
};

// Decodes the file with Pillow; false (with Python's complaint on standard error)
// when Pillow cannot read it.
bool decodeWithPillow(const std::string& path, DecodedFile& decoded);

// Decodes a PNG file with netpbm's pngtopnm; false (with its complaint on standard
// error) when it cannot read the file or does not make 8-bit RGB of it.
bool decodeWithNetpbm(const std::string& path, RgbImage& image);
