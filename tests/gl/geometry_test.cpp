// Where the solids are, from OpenGL's feedback mode: every polygon of a frame comes
// back with its vertices' window positions, which are turned back into world
// coordinates and compared with the surfaces that the scene's sizes, turns and
// offsets give. Every polygon must lie on one of them, and every one of them must
// get polygons.
#include "gl_window.h"
#include "support/view_math.h"

#include "gl/frame.h"
#include "core/model/state.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GeometryTest = GlTest;

// An orthographic box this large holds the whole scene, so nothing is clipped.
constexpr double halfWidth = 6, depth = 100;
constexpr int viewport = 500;

using Polygon = std::vector<Vec3>;

// The polygons that drawing sends to the rasteriser, in window coordinates.
std::vector<Polygon> feedback(void (*draw)())
{
    std::vector<GLfloat> buffer(8 << 20);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfWidth, halfWidth, -halfWidth, halfWidth, -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint size = glRenderMode(GL_RENDER);
    setProjection(viewport, viewport);
    std::vector<Polygon> polygons;
    EXPECT_GT(size, 0) << "the feedback buffer overflowed";
    for (GLint i = 0; i < size;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        int vertices = 0;
        switch (token) {
        case GL_POLYGON_TOKEN:
            vertices = static_cast<int>(buffer[i++]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            vertices = 2;
            break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            vertices = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            continue;
        default:
            ADD_FAILURE() << "unknown feedback token " << token;
            return polygons;
        }
        Polygon p;
        for (int v = 0; v < vertices; ++v, i += 3) p.push_back({buffer[i], buffer[i + 1], buffer[i + 2]});
        if (token == GL_POLYGON_TOKEN) polygons.push_back(p);
    }
    return polygons;
}

// Window coordinates back to world coordinates through the orthographic box and the
// camera, whose view is a turn and a shift.
Vec3 toWorld(Vec3 window, const Mat4& view)
{
    const Vec3 eye = {(window[0] / (viewport / 2.0) - 1) * halfWidth,
                      (window[1] / (viewport / 2.0) - 1) * halfWidth, -depth * (2 * window[2] - 1)};
    const Vec3 shifted = {eye[0] - view[12], eye[1] - view[13], eye[2] - view[14]};
    Vec3 world;
    for (int i = 0; i < 3; ++i) world[i] = view[i * 4] * shifted[0] + view[i * 4 + 1] * shifted[1] + view[i * 4 + 2] * shifted[2];
    return world;
}

Vec3 turnY(Vec3 v, double degrees)
{
    const double a = degrees * M_PI / 180;
    return {std::cos(a) * v[0] + std::sin(a) * v[2], v[1], -std::sin(a) * v[0] + std::cos(a) * v[2]};
}

Vec3 turnX(Vec3 v, double degrees)
{
    const double a = degrees * M_PI / 180;
    return {v[0], std::cos(a) * v[1] - std::sin(a) * v[2], std::sin(a) * v[1] + std::cos(a) * v[2]};
}

// A cone standing on its base at height 0, apex at height h, as a function of a
// point's height along the axis and distance from it: how far the point is from
// the base disc or the side.
double coneDistance(double along, double across, double base, double height)
{
    double d = 1e9;
    if (across <= base + 1e-3) d = std::fabs(along);
    if (along >= -1e-3 && along <= height + 1e-3) d = std::fmin(d, std::fabs(across - base * (1 - along / height)));
    return d;
}

struct Surface {
    std::string name;
    std::function<double(Vec3)> distance;  // from a world point
    int polygons = 0;
};

// The four solids, shifted along z: a sphere of radius 0.4 at the origin; a torus of
// tube radius 0.1 and ring radius 0.5 at (0.75, 0, -0.75), turned 90 degrees about y;
// a cube of side 0.5 at (0, 0, 1) turned 45 degrees about y; an upright cone of base
// radius 0.25 and height 0.75 at (-1, -0.25, 0), its axis turned from z onto y.
void addSolids(std::vector<Surface>& surfaces, double shiftZ, const std::string& copy)
{
    const Vec3 shift = {0, 0, shiftZ};
    surfaces.push_back({copy + " sphere", [=](Vec3 p) { return std::fabs(std::sqrt(dot(p - shift, p - shift)) - 0.4); }});
    surfaces.push_back({copy + " torus", [=](Vec3 p) {
                            const Vec3 q = turnY(p - shift - Vec3{0.75, 0, -0.75}, -90);
                            const double ring = std::hypot(q[0], q[1]) - 0.5;
                            return std::fabs(std::hypot(ring, q[2]) - 0.1);
                        }});
    surfaces.push_back({copy + " cube", [=](Vec3 p) {
                            const Vec3 q = turnY(p - shift - Vec3{0, 0, 1}, -45);
                            return std::fabs(std::fmax(std::fabs(q[0]), std::fmax(std::fabs(q[1]), std::fabs(q[2]))) - 0.25);
                        }});
    surfaces.push_back({copy + " cone", [=](Vec3 p) {
                            const Vec3 q = turnX(p - shift - Vec3{-1, -0.25, 0}, 90);
                            return coneDistance(q[2], std::hypot(q[0], q[1]), 0.25, 0.75);
                        }});
}

// The marker: a cone of base radius 0.05 and height 0.2 whose base is centred on the
// light and whose apex lies 0.2 behind it, against the spot direction.
void addMarker(std::vector<Surface>& surfaces)
{
    const Vec3 light = sphere(viewer.lightTheta, viewer.lightPhi, viewer.lightDistance);
    const Vec3 axis = -1 * sphere(viewer.spotTheta, viewer.spotPhi, 1);
    surfaces.push_back({"marker", [=](Vec3 p) {
                            const double along = dot(p - light, axis);
                            const Vec3 off = p - light - along * axis;
                            return coneDistance(along, std::sqrt(dot(off, off)), 0.05, 0.2);
                        }});
}

constexpr double tolerance = 1e-3;

// Sorts every polygon onto the surface that holds all its vertices; says which
// polygons lie on none and which surfaces got none.
::testing::AssertionResult everyPolygonOnItsSurface(const std::vector<Polygon>& polygons,
                                                    std::vector<Surface>& surfaces)
{
    const Mat4 view = lookAtOrigin(sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance));
    std::ostringstream faults;
    int stray = 0;
    for (const Polygon& polygon : polygons) {
        Surface* home = nullptr;
        for (Surface& s : surfaces) {
            bool on = true;
            for (const Vec3& v : polygon) on = on && s.distance(toWorld(v, view)) < tolerance;
            if (on) {
                home = &s;
                break;
            }
        }
        if (home) {
            ++home->polygons;
            continue;
        }
        if (++stray <= 3) {
            const Vec3 w = toWorld(polygon[0], view);
            faults << "a polygon on no surface, at (" << w[0] << ", " << w[1] << ", " << w[2] << ")\n";
        }
    }
    if (stray > 3) faults << "and " << stray - 3 << " more polygons on no surface\n";
    for (const Surface& s : surfaces)
        if (s.polygons == 0) faults << "no polygon on the " << s.name << "\n";
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.str();
}

// The whole frame: the front copy, the rear copy three units behind it, and the
// marker at the light, for the initial light and for another place and direction.
TEST_F(GeometryTest, TheFrameDrawsBothCopiesAndTheMarkerWhereTheyBelong)
{
    const struct {
        double lightTheta, lightPhi, lightDistance, spotTheta, spotPhi;
    } lights[] = {{45, 45, 1, 225, -45}, {300, 60, 1.2, 100, 30}, {120, -30, 2, 10, 70}};
    for (const auto& l : lights) {
        SCOPED_TRACE("light at " + std::to_string(l.lightTheta) + ", " + std::to_string(l.lightPhi) +
                     ", spot towards " + std::to_string(l.spotTheta) + ", " + std::to_string(l.spotPhi));
        viewer.lightTheta = l.lightTheta;
        viewer.lightPhi = l.lightPhi;
        viewer.lightDistance = static_cast<float>(l.lightDistance);
        viewer.spotTheta = l.spotTheta;
        viewer.spotPhi = l.spotPhi;
        const std::vector<Polygon> polygons = feedback([] { drawFrame(); });
        std::vector<Surface> surfaces;
        addSolids(surfaces, 0, "front");
        addSolids(surfaces, -3, "rear");
        addMarker(surfaces);
        EXPECT_TRUE(everyPolygonOnItsSurface(polygons, surfaces));
    }
}

// Shown, a floor under each copy: a square 3 by 3 at y = -0.65 under the copy's
// centre, at every mesh detail, with the solids where they were.
TEST_F(GeometryTest, TheFloorsLieUnderTheCopies)
{
    viewer.floorShown = 1;
    for (int detail : {-3, 0, 1}) {
        SCOPED_TRACE("detail " + std::to_string(detail));
        viewer.meshDetail = detail;
        const std::vector<Polygon> polygons = feedback([] { drawFrame(); });
        std::vector<Surface> surfaces;
        addSolids(surfaces, 0, "front");
        addSolids(surfaces, -3, "rear");
        addMarker(surfaces);
        for (double centre : {0.0, -3.0})
            surfaces.push_back({centre == 0 ? "front floor" : "rear floor", [=](Vec3 p) {
                                    const double outside = std::fmax(std::fabs(p[0]), std::fabs(p[2] - centre)) - 1.5;
                                    return std::fabs(p[1] + 0.65) + std::fmax(outside, 0);
                                }});
        EXPECT_TRUE(everyPolygonOnItsSurface(polygons, surfaces));
    }
}

}  // namespace
