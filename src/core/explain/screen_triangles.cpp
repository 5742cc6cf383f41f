/*
 * Finds the frontmost fan triangle over a point by testing screen-space weights and comparing the
 * depths they interpolate; a separate step corrects such weights by each vertex's clip w.
 */
#include "core/explain/screen_triangles.h"

#include <cstddef>

bool screenWeights(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, double x, double y,
                   double w[3])
{
    const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return false;
    w[0] = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / area;
    w[1] = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / area;
    w[2] = 1 - w[0] - w[1];
    // The small tolerance keeps a point on a shared edge from falling between two triangles
    // through rounding.
    return w[0] >= -1e-9 && w[1] >= -1e-9 && w[2] >= -1e-9;
}

FrontTriangle frontmost(const std::vector<ScreenPolygon>& polygons, double x, double y)
{
    FrontTriangle best;
    // Beyond the largest depth of 1, so the first covering triangle is taken; at equal depths the
    // earlier one stays.
    double nearest = 2;
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        const ScreenPolygon& poly = polygons[p];
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
            double w[3];
            if (!screenWeights(poly[0], poly[k], poly[k + 1], x, y, w)) continue;
            const double z = w[0] * poly[0].z + w[1] * poly[k].z + w[2] * poly[k + 1].z;
            if (z >= nearest) continue;
            nearest = z;
            best.polygon = static_cast<int>(p);
            best.corner[0] = 0;
            best.corner[1] = static_cast<int>(k);
            best.corner[2] = static_cast<int>(k + 1);
            for (int i = 0; i < 3; ++i) best.weights[i] = w[i];
        }
    }
    return best;
}

void perspectiveWeights(const double screen[3], const double clipW[3], double weights[3])
{
    // Weights 0.5, 0.5, 0 with clip w 1, 3, 1 become 0.75, 0.25, 0.
    double total = 0, w[3];
    for (int v = 0; v < 3; ++v) total += w[v] = screen[v] / clipW[v];
    for (int v = 0; v < 3; ++v) weights[v] = w[v] / total;
}
