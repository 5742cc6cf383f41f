// Where the viewer's camera puts a point of the scene on screen, computed here
// independently of the program: gluLookAt from a point on a sphere towards the
// origin with y up, then gluPerspective(50, width / height, 0.1, 100).
#pragma once

#include "support/images.h"
#include "support/view_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

// A value as the reports print it, once stored as a float as the viewer stores it:
// six significant digits as %g gives them, with an exponent of at least three digits
// (1.49012e-008).
inline std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(static_cast<float>(value)));
    std::string s = text;
    const std::size_t e = s.find('e');
    if (e != std::string::npos && s.size() - e == 4) s.insert(e + 2, "0");
    return s;
}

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

// Whether the marker shows, at least minPixels of it, with its centre within
// tolerance pixels of where this camera sees the light.
inline ::testing::AssertionResult markerAt(const RgbImage& image, Vec3 light, const Camera& camera, int minPixels,
                                           double tolerance)
{
    const WindowPoint expected = project(light, camera, image.width, image.height);
    const PixelSpot marker = findMarker(image);
    if (marker.count >= minPixels && std::fabs(marker.centre.x - expected.x) <= tolerance &&
        std::fabs(marker.centre.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << marker.count << " marker pixels centred at (" << marker.centre.x << ", "
                                         << marker.centre.y << "), expected " << minPixels << " or more at ("
                                         << expected.x << ", " << expected.y << ") within " << tolerance;
}
