// Where the viewer's camera puts a point of the scene on screen, computed here
// independently of the program: gluLookAt from a point on a sphere towards the
// origin with y up, then gluPerspective(50, width / height, 0.1, 100).
#pragma once

#include "core/numbers/number_text.h"
#include "support/images.h"
#include "support/view_math.h"
#include "core/text/report.h"

#include <cstdlib>

// A value as the reports print it, once stored as a float as the viewer stores it.
inline std::string number(double value) { return formatValue(static_cast<float>(value)); }

struct Camera {
    double theta = 30, phi = 10, distance = 4;  // the viewer's initial camera
};

struct WindowPoint {
    double x, y;  // pixels, from the window's upper left corner
};

inline WindowPoint project(const Vec3& p, const Camera& camera, int width, int height)
{
    const auto fromBottom = project(p, sphere(camera.theta, camera.phi, camera.distance), width, height);
    return {fromBottom[0], height - fromBottom[1]};
}

// The light marker's material is pure yellow (no blue in any of its colours), lit
// by white lights: red and green equal, no blue. The red plastic has green equal to
// blue and the brass far less green than red, so neither passes.
inline bool isMarkerYellow(Rgb c)
{
    return c.r >= 60 && std::abs(c.r - c.g) <= 12 && c.b <= 12;
}

// The background right after start-up.
inline bool isBlack(Rgb c) { return c.r <= 3 && c.g <= 3 && c.b <= 3; }

// All the marker's pixels: how many, and their centre.
struct PixelSpot {
    int count = 0;
    WindowPoint centre = {0, 0};
};

inline PixelSpot findMarker(const RgbImage& image)
{
    PixelSpot spot;
    double sumX = 0, sumY = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!isMarkerYellow(pixelAt(image, x, y))) continue;
            ++spot.count;
            sumX += x + 0.5;
            sumY += y + 0.5;
        }
    }
    if (spot.count > 0) spot.centre = {sumX / spot.count, sumY / spot.count};
    return spot;
}
