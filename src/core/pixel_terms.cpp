/*
 * Supplies the parts of a per-pixel colour breakdown that need no drawing: the material for each
 * pass, a two-way mapping between surfaces and flat colours, and the printed result. The passes'
 * pixels come back in a PixelTerms, which writePixelTerms turns into text. The mapping works only
 * while each surface's colour is distinct.
 */
#include "pixel_terms.h"

#include "report.h"

namespace {

void blacken(float colour[4]) { colour[0] = colour[1] = colour[2] = 0; }

// One colour line, from the channels' bytes.
void writeChannels(std::ostream& out, const char* label, const int bytes[3])
{
    out << label;
    // Scales a byte to the range 0 to 1: 51 prints as 0.2, 128 as 0.501961.
    for (int i = 0; i < 3; ++i) out << (i > 0 ? ", " : "") << formatValue(bytes[i] / 255.0f);
    out << '\n';
}

// Widens the bytes to int so that single terms and their sum share one writer; a sum of four can
// reach 1020, which no byte holds.
void writeChannels(std::ostream& out, const char* label, const unsigned char rgb[3])
{
    const int bytes[3] = {rgb[0], rgb[1], rgb[2]};
    writeChannels(out, label, bytes);
}

}  // namespace

MaterialStruct passMaterial(const MaterialStruct& m, FramePass pass)
{
    if (pass == FramePass::picture || pass == FramePass::surfaces) return m;
    // Blackens a copy, so the caller's material keeps its colours for the next pass.
    MaterialStruct only = m;
    if (pass != FramePass::emission) blacken(only.emission);
    if (pass != FramePass::ambient) blacken(only.ambient);
    if (pass != FramePass::diffuse) blacken(only.diffuse);
    if (pass != FramePass::specular) blacken(only.specular);
    return only;
}

// Channels are 0 or 255 alone, values that an 8-bit channel stores exactly, so surfaceFromColour
// can compare for equality.
SurfaceColour surfaceColour(Surface s)
{
    switch (s) {
    case Surface::frontCopy:
        return {255, 0, 0};
    case Surface::brassCopy:
        return {0, 255, 0};
    case Surface::lightMarker:
        return {0, 0, 255};
    case Surface::background:
        break;
    }
    return {0, 0, 0};
}

// Searches surfaceColour's own answers, so the colours are written down once. A surface absent
// from this list, or a blended pixel such as 128, 0, 0, comes out as background.
Surface surfaceFromColour(const unsigned char rgb[3])
{
    for (Surface s : {Surface::frontCopy, Surface::brassCopy, Surface::lightMarker}) {
        const SurfaceColour c = surfaceColour(s);
        if (rgb[0] == c.r && rgb[1] == c.g && rgb[2] == c.b) return s;
    }
    return Surface::background;
}

const char* surfaceName(Surface s)
{
    switch (s) {
    case Surface::frontCopy:
        return "front copy";
    case Surface::brassCopy:
        return "brass copy";
    case Surface::lightMarker:
        return "light marker";
    case Surface::background:
        break;
    }
    return "background";
}

void writePixelTerms(std::ostream& out, const PixelTerms& t)
{
    out << "Colour Under Pointer \n";
    out << "pixel: " << t.x << ", " << t.y << '\n';
    out << "surface: " << surfaceName(t.surface) << '\n';
    if (t.surface != Surface::background) {
        writeChannels(out, "emission: ", t.emission);
        writeChannels(out, "ambient: ", t.ambient);
        writeChannels(out, "diffuse: ", t.diffuse);
        writeChannels(out, "specular: ", t.specular);
        // Added as whole bytes and scaled once: 200 and 100 give 300, printed as 1.17647. Each
        // term was rounded to a byte separately, so the sum can differ slightly from the screen
        // even below 1.
        int sum[3];
        for (int i = 0; i < 3; ++i) sum[i] = t.emission[i] + t.ambient[i] + t.diffuse[i] + t.specular[i];
        writeChannels(out, "sum: ", sum);
    }
    writeChannels(out, "on screen: ", t.screen);
    out << '\n';
}
