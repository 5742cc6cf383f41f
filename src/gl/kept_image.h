// An image drawn at a window pixel every frame from a texture kept between frames,
// uploaded again only when the image's bytes change: glDrawPixels would send the image
// again at each call, which on llvmpipe is a texture upload each time.
#pragma once

#include <vector>

struct KeptImage {
    unsigned texture = 0;  // the texture's name, 0 until first drawn
    int width = 0, height = 0;
    bool alpha = false;
    std::vector<unsigned char> bytes;  // what the texture holds
};

// Draws the image, width by height pixels, rows from the bottom, RGB or (with alpha)
// RGBA, with its lower left corner on the window's pixel x, y, each texel on one pixel
// and through the caller's blending: the pixels that glDrawPixels would give there. The
// depth test is off for it; the rest of the OpenGL state stays as it was.
void drawKeptImage(KeptImage& kept, const unsigned char* pixels, int width, int height, bool alpha, int x, int y);

// The texture given back, for an image that is no longer drawn.
void forgetKeptImage(KeptImage& kept);
