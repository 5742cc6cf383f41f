// Three doubles for points, directions and colours, and the little arithmetic that
// the lighting equation and the solids' surfaces need.
#pragma once

#include <cmath>

struct Vector {
    double x, y, z;
};

inline Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator-(Vector a) { return {-a.x, -a.y, -a.z}; }
inline Vector operator*(double s, Vector a) { return {s * a.x, s * a.y, s * a.z}; }
inline Vector operator*(Vector a, Vector b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline double dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double length(Vector a) { return std::sqrt(dot(a, a)); }
inline Vector cross(Vector a, Vector b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The zero vector stays zero: a light at the point itself has no direction.
inline Vector normalized(Vector a)
{
    const double l = length(a);
    return l > 0 ? (1 / l) * a : a;
}
inline Vector fromFloats(const float v[3]) { return {v[0], v[1], v[2]}; }
inline double component(Vector a, int i) { return i == 0 ? a.x : i == 1 ? a.y : a.z; }
