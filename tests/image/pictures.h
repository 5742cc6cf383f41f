// The pictures that the encoder tests write: red, green, blue pixels, bottom row
// first, in each layout an encoder takes, and a pattern in which a flipped row order,
// a swapped channel or a shift by one pixel shows, and which compresses as a frame does.
#pragma once

#include "image/image_files.h"
#include "support/images.h"

#include <cstddef>
#include <vector>

struct Picture {
    int width;
    int height;
    std::vector<unsigned char> rgb;

    // Blue, green, red, as the TGA writer takes them.
    std::vector<unsigned char> bgrRows() const
    {
        std::vector<unsigned char> out;
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            out.insert(out.end(), {rgb[i + 2], rgb[i + 1], rgb[i]});
        return out;
    }
    // Each row padded with zero bytes to the BMP row length.
    std::vector<unsigned char> paddedBgrRows() const
    {
        const std::vector<unsigned char> bgr = bgrRows();
        std::vector<unsigned char> out;
        for (int y = 0; y < height; ++y) {
            auto row = bgr.begin() + std::size_t(y) * width * 3;
            out.insert(out.end(), row, row + width * 3);
            out.resize(std::size_t(y + 1) * bmpRowBytes(width), 0);
        }
        return out;
    }
    // As a decoder gives the picture back.
    RgbImage topRowFirst() const
    {
        RgbImage image{width, height, {}};
        for (int y = height - 1; y >= 0; --y) {
            auto row = rgb.begin() + std::size_t(y) * width * 3;
            image.rgb.insert(image.rgb.end(), row, row + width * 3);
        }
        return image;
    }
};

inline Picture patternPicture(int width, int height)
{
    Picture picture{width, height, {}};
    for (int i = 0; i < width * height * 3; ++i)
        picture.rgb.push_back(static_cast<unsigned char>(i * 7 + i / 251));
    return picture;
}
