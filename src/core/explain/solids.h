// The scene's solids as shapes: where each one stands (the turns and offsets that the
// scene list is built with, kept here once so that the drawing and the arithmetic
// cannot drift apart), the ray from the camera through a pixel, where that ray meets
// a solid's true surface, and the true normal there: the surface that the toolkit's
// tessellation approximates.
#pragma once

#include "core/model/state.h"
#include "core/model/vector.h"

#include <vector>

// The toolkit's solids, each in its own local coordinates: a sphere about the origin;
// a torus about the z axis in the xy plane; a cube about the origin; a cone standing
// on its base disc in the xy plane with its apex on +z. And the floor: a square about
// the origin in the xz plane, facing +y.
enum class ShapeKind { sphere, torus, cube, cone, square };

struct Shape {
    ShapeKind kind;
    double a, b;  // sphere radius; torus tube and ring radii; cube or square side; cone base radius and height
    // The tessellation: slices and stacks, sides and rings for the torus, quads along
    // a side of each face for the cube and the square.
    int slices, stacks;
};

// A rigid placement: world = rotation * local + offset.
struct Pose {
    double rotation[3][3];
    Vector offset;
};

// One step of a placement as the scene list gives it: a glTranslatef or a glRotatef.
struct PlacementStep {
    bool rotate;
    float angle;  // degrees, for a turn
    float v[3];   // the offset, or the axis of the turn
};

enum class Solid { sphere, torus, cube, cone };
constexpr int solidCount = 4;

struct SolidPlacement {
    Solid solid;
    const char* name;  // "sphere"
    Shape shape;
    PlacementStep translate, turn;
};

// The four solids in the order the scene list draws them, at the mesh factor 1.
const SolidPlacement& solidPlacement(Solid s);

// A shape of the mesh factor 1 at another factor f: the subdivisions times f, rounded
// down, at least 3 slices and 1 stack (1 quad for the cube and the square). At 1 and
// below the cube is the toolkit's, one quad a face.
Shape meshShape(const Shape& shape, double factor);

// The solid as the state's mesh detail tessellates it.
Shape solidShape(Solid s, const ViewerState& state);

// The floor that each copy stands on while it is shown: 3 by 3 at y = -0.65 under the
// copy's centre, 12 f by 12 f quads, in the copy's material.
constexpr Shape floorShapeAtOne = {ShapeKind::square, 3, 0, 12, 12};
constexpr float floorHeight = -0.65f;
Shape floorShape(const ViewerState& state);

// The brass copy stands this far along z from the front copy.
constexpr float brassCopyOffset = -3;

// The light marker: a cone whose base sits at the light and opens along the spot
// direction, its apex behind the light.
constexpr Shape markerShape = {ShapeKind::cone, 0.05, 0.2, 20, 1};
// The marker's three turns, from the spot's angles, in the order they are applied
// after the move to the light.
void markerTurns(const ViewerState& state, PlacementStep turns[3]);

Pose identityPose();
Pose applyStep(const Pose& pose, const PlacementStep& step);
Vector toWorld(const Pose& pose, Vector local);
Vector directionToWorld(const Pose& pose, Vector local);

Pose solidPose(Solid s, bool brassCopy);
Pose floorPose(bool brassCopy);
Pose markerPose(const ViewerState& state);

// Where a ray origin + t direction (t > 0) first meets the shape's surface, and the
// true outward normal there (unit). The normal at the cone's apex, where the surface
// has none, is its axis.
struct SurfaceHit {
    bool hit;
    double t;
    Vector point, normal;
};
SurfaceHit intersectShape(const Shape& shape, const Pose& pose, Vector origin, Vector direction);
// The same meeting, found from a place on the ray near it, `near` along the ray (where
// the mesh meets the ray): for the torus, Newton's steps from there, which the march
// from the eye stands in for where they might reach another meeting than the first.
SurfaceHit intersectShapeNear(const Shape& shape, const Pose& pose, Vector origin, Vector direction, double near);

// One vertex as OpenGL is sent it, in the shape's own coordinates: its place and
// its normal.
struct MeshVertex {
    float position[3];
    float normal[3];
};

// The shape's tessellation as the frame draws it: the vertices, each with the normal
// OpenGL lights it with, and the triangles through `indices`: `strips` triangle strips
// of equal length, or with strips 0 a list of triangles. The sphere, torus, cone and
// cube are the toolkit's own, computed as it computes them in single precision, so
// that the same subdivisions give the same vertices; the cube's and the square's
// faces are split into slices by slices quads with the toolkit cube's normals and
// winding (counter-clockwise seen from outside).
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned int> indices;
    int strips;
};
Mesh shapeMesh(const Shape& shape);

// How many triangles the mesh draws, those of a strip's seams included.
std::size_t triangleCount(const Mesh& mesh);

// The vertices at which OpenGL lights the shape, with the normals it is sent there, in
// the shape's own coordinates: OpenGL lights each vertex and interpolates between
// them. A place with two normals (a cube's corner, the cone's rim) is listed once for
// each.
struct ShapeVertex {
    Vector point, normal;
};
std::vector<ShapeVertex> shapeVertices(const Shape& shape);

// The true outward normal of the shape at a point on (or very near) its surface; on a
// cube's edge or the cone's rim, that of the nearest face.
Vector shapeNormal(const Shape& shape, const Pose& pose, Vector point);

// How far a point lies from the shape's surface.
double shapeDistance(const Shape& shape, const Pose& pose, Vector point);

// The ray from the eye through the centre of pixel (x, y) (from the upper left) of a
// window of this size, through the camera that the frame sets up: gluLookAt from the
// eye towards the origin, y up, and gluPerspective(50, width / height). Unit direction.
void pixelRay(const ViewerState& state, int x, int y, int width, int height, Vector& origin, Vector& direction);

// The same camera taken once for many pixels' rays: the eye, its side, up and forward
// axes, and the window's size.
struct PixelCamera {
    Vector eye, side, up, forward;
    double tanHalf, aspect;
    int width, height;
};
PixelCamera pixelCamera(const ViewerState& state, int width, int height);
void cameraRay(const PixelCamera& camera, int x, int y, Vector& origin, Vector& direction);
// The pixel (from the upper left) whose ray passes through the point, the inverse of
// cameraRay: false where the point lies outside the window or nearer or farther than
// the projection's planes (0.1 and 100) draw.
bool cameraPixel(const PixelCamera& camera, Vector point, int& x, int& y);
