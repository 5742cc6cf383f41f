// Where the viewer's camera puts a point of the scene on screen, computed here
// independently of the program: gluLookAt from a point on a sphere towards the
// origin with y up, then gluPerspective(50, width / height, 0.1, 100).
#pragma once

#include "support/images.h"

#include <cmath>

struct Vec3 {
    double x, y, z;
};

// Azimuth theta and elevation phi in degrees, radius r: azimuth 0 on +x, 90 on +z.
inline Vec3 spherePoint(double theta, double phi, double r)
{
    const double t = theta * M_PI / 180, p = phi * M_PI / 180;
    return {std::cos(t) * std::cos(p) * r, std::sin(p) * r, std::sin(t) * std::cos(p) * r};
}

struct Camera {
    double theta = 30, phi = 10, distance = 4;  // the viewer's initial camera
};

struct WindowPoint {
    double x, y;  // pixels, from the window's upper left corner
};

inline WindowPoint project(const Vec3& p, const Camera& camera, int width, int height)
{
    const Vec3 eye = spherePoint(camera.theta, camera.phi, camera.distance);
    const auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const auto unit = [&](Vec3 a) {
        const double l = std::sqrt(dot(a, a));
        return Vec3{a.x / l, a.y / l, a.z / l};
    };
    const Vec3 forward = unit({-eye.x, -eye.y, -eye.z});
    const Vec3 side = unit(cross(forward, {0, 1, 0}));
    const Vec3 up = cross(side, forward);
    const Vec3 d = {p.x - eye.x, p.y - eye.y, p.z - eye.z};
    const double depth = dot(d, forward);
    const double f = 1 / std::tan(25 * M_PI / 180);
    const double aspect = static_cast<double>(width) / height;
    const double ndcX = f / aspect * dot(d, side) / depth;
    const double ndcY = f * dot(d, up) / depth;
    return {(ndcX + 1) / 2 * width, (1 - ndcY) / 2 * height};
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
