// Which triangle of those that OpenGL sent to the rasteriser covers a pixel, and how
// its vertices weigh there: the plain geometry of F3's feedback passes, in window
// coordinates.
#pragma once

#include <vector>

// A polygon's vertex as feedback mode returns it: window coordinates (rows from the
// bottom), the depth from 0 (near) to 1, and the colour OpenGL lit it in.
struct ScreenVertex {
    double x, y, z;
    float colour[4];
};

using ScreenPolygon = std::vector<ScreenVertex>;

// The screen-space weights of a triangle's vertices at (x, y); false outside it (its
// edges belong to it) and for a triangle of no area.
bool screenWeights(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, double x, double y,
                   double w[3]);

// The frontmost triangle over (x, y), as the depth test keeps it: a polygon and the
// three of its vertices (a fan's, from its first) whose triangle holds the point, with
// their screen weights there. No polygon (-1) where none covers it.
struct FrontTriangle {
    int polygon = -1;
    int corner[3] = {0, 0, 0};
    double weights[3] = {0, 0, 0};
};
FrontTriangle frontmost(const std::vector<ScreenPolygon>& polygons, double x, double y);

// Screen weights made perspective-correct, as OpenGL interpolates colours across a
// triangle: each divided by its vertex's clip w, then all scaled to a sum of 1.
void perspectiveWeights(const double screen[3], const double clipW[3], double weights[3]);
