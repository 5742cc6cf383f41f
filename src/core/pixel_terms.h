// F3: how the pixel under the pointer got its colour, the plain part: the passes that
// the frame draws for it, the surfaces' flat colours and the report's text. OpenGL
// computes every term itself: the frame is drawn once per term with the other colours
// of every material set to black, and once more with each surface in a flat colour of
// its own, and the one pixel is read after each.
#pragma once

#include "state.h"

#include <ostream>

// What a frame draws: the picture as the window shows it, the picture lit with one
// material term alone, or each surface in its flat colour, unlit.
enum class FramePass { picture, emission, ambient, diffuse, specular, surfaces };

// The material as a pass draws it: for a term pass every colour but that term is
// black (the alphas stay); the picture keeps the material whole.
MaterialStruct passMaterial(const MaterialStruct& m, FramePass pass);

// What can lie under the pointer, and the flat colour each is drawn in by the
// surfaces pass (the background is its clear colour).
enum class Surface { background, frontCopy, brassCopy, lightMarker };

struct SurfaceColour {
    unsigned char r, g, b;
};

SurfaceColour surfaceColour(Surface s);
// The surface whose flat colour a pixel of the surfaces pass has.
Surface surfaceFromColour(const unsigned char rgb[3]);
const char* surfaceName(Surface s);

// Each pass's pixel as OpenGL stored it, 8 bits a channel.
struct PixelTerms {
    int x, y;  // window coordinates as the toolkit passes them, origin top-left
    Surface surface;
    unsigned char emission[3], ambient[3], diffuse[3], specular[3];
    unsigned char screen[3];  // the picture
};

// The report: a heading that ends in a space, the pixel, the surface, then the terms,
// their sum and the colour on screen, each channel from 0 to 1; over the background
// only the colour on screen. An empty line closes it. OpenGL clamps the true sum of
// the terms, so the printed sum may pass 1 where the screen shows 1.
void writePixelTerms(std::ostream& out, const PixelTerms& terms);
