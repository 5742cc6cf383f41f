// The camera, projection and lighting arithmetic of the fixed-function pipeline, done
// by hand, so that the tests know where things land on screen and what colour they
// should have without asking OpenGL.
#pragma once

#include <array>
#include <cmath>

using Vec3 = std::array<double, 3>;
using Vec4 = std::array<double, 4>;
using Mat4 = std::array<double, 16>;  // column-major, as OpenGL stores it

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a[0], s * a[1], s * a[2]}; }
inline double dot(Vec3 a, Vec3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline Vec3 normalized(Vec3 a) { return (1 / std::sqrt(dot(a, a))) * a; }

inline Vec3 sphere(double thetaDeg, double phiDeg, double r)
{
    const double t = thetaDeg * M_PI / 180, p = phiDeg * M_PI / 180;
    return {std::cos(t) * std::cos(p) * r, std::sin(p) * r, std::sin(t) * std::cos(p) * r};
}

// The view matrix of a camera at eye looking at the origin with y up.
inline Mat4 lookAtOrigin(Vec3 eye)
{
    const Vec3 f = normalized(-1 * eye);
    const Vec3 s = normalized(cross(f, {0, 1, 0}));
    const Vec3 u = cross(s, f);
    return {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0,
            -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
}

inline Mat4 perspective(double fovyDeg, double aspect, double zNear, double zFar)
{
    const double f = 1 / std::tan(fovyDeg * M_PI / 360);
    return {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (zFar + zNear) / (zNear - zFar), -1,
            0, 0, 2 * zFar * zNear / (zNear - zFar), 0};
}

inline Vec4 transform(const Mat4& m, Vec4 v)
{
    Vec4 r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r[row] += m[col * 4 + row] * v[col];
    return r;
}

// Window coordinates (x from the left, y from the bottom) of a world point.
inline std::array<double, 2> project(Vec3 world, Vec3 eye, int width, int height)
{
    const Vec4 e = transform(lookAtOrigin(eye), {world[0], world[1], world[2], 1});
    const Vec4 c = transform(perspective(50, double(width) / height, 0.1, 100), e);
    return {(c[0] / c[3] + 1) / 2 * width, (c[1] / c[3] + 1) / 2 * height};
}

// The point of a sphere of this radius at the origin that a pixel's centre shows,
// (px, py) from the window's upper left corner, through the viewer's camera at eye:
// the nearer crossing of the pixel's ray with the sphere, or the one ahead for a
// camera inside it. False where the ray misses the sphere.
inline bool sphereUnderPixel(Vec3 eye, int width, int height, int px, int py, double radius, Vec3& point)
{
    const Vec3 f = normalized(-1 * eye);
    const Vec3 s = normalized(cross(f, {0, 1, 0}));
    const Vec3 u = cross(s, f);
    const double t = std::tan(25 * M_PI / 180);
    const double x = ((px + 0.5) / width * 2 - 1) * t * width / height, y = (1 - (py + 0.5) / height * 2) * t;
    const Vec3 d = normalized(f + x * s + y * u);
    const double b = dot(eye, d), c = dot(eye, eye) - radius * radius;
    if (b * b - c < 0) return false;
    const double root = std::sqrt(b * b - c);
    const double along = c > 0 ? -b - root : -b + root;
    if (along <= 0) return false;
    point = eye + along * d;
    return true;
}

struct Material {
    Vec3 ambient, diffuse, specular, emission;
    double shininess;
};

// The colour of a surface point lit by one positional light with a cutoff of 180 and
// no attenuation, seen by a local viewer: emission, ambient from the scene's light
// model, diffuse and specular from the light with white diffuse and specular.
inline Vec3 litColour(const Material& m, Vec3 point, Vec3 normal, Vec3 eye, Vec3 light,
                      double sceneAmbient)
{
    const Vec3 n = normalized(normal);
    const Vec3 l = normalized(light - point);
    const Vec3 v = normalized(eye - point);
    const Vec3 h = normalized(l + v);
    const double diffuse = std::fmax(dot(n, l), 0);
    const double specular = diffuse > 0 ? std::pow(std::fmax(dot(n, h), 0), m.shininess) : 0;
    Vec3 c;
    for (int i = 0; i < 3; ++i)
        c[i] = std::fmin(1, m.emission[i] + m.ambient[i] * sceneAmbient +
                                diffuse * m.diffuse[i] + specular * m.specular[i]);
    return c;
}
