/*
 * Blends the two neighbouring stops of a fixed table, channel by channel, and keeps no state
 * between calls.
 */
#include "core/explain/colour_map.h"

#include <algorithm>
#include <cmath>

namespace {

// Magma at 17 even steps from 0 to 1; between them the colour is interpolated.
constexpr int stopCount = 17;
const MapColour stops[stopCount] = {
    {0, 0, 4},      {10, 8, 34},    {29, 17, 71},   {54, 16, 107},  {81, 18, 124},   {106, 28, 129},
    {131, 38, 129}, {156, 46, 127}, {183, 55, 121}, {207, 64, 112}, {229, 80, 100},  {244, 105, 92},
    {251, 135, 97}, {254, 165, 113}, {254, 194, 135}, {253, 224, 161}, {252, 253, 191}};

unsigned char mix(unsigned char a, unsigned char b, double f)
{
    // b - a is an int and may be negative; with f from 0 to 1 the result stays between a and b, so
    // the cast loses nothing.
    return static_cast<unsigned char>(std::lround(a + (b - a) * f));
}

}  // namespace

MapColour colourMapAt(double t)
{
    const double at = std::clamp(t, 0.0, 1.0) * (stopCount - 1);
    // At t = 1, at is 16 and i is held to 15, so that i + 1 stays in the table and f = 1 gives the
    // last stop.
    const int i = std::min(static_cast<int>(at), stopCount - 2);
    const double f = at - i;
    const MapColour a = stops[i], b = stops[i + 1];
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f)};
}
