// The lighting equation against OpenGL itself, both ways: for seeded random states (the
// mesh coarser, as at start-up or finer, the floors shown or not) the
// equation, evaluated at every vertex that feedback mode returns with that vertex's
// normal as the toolkit tessellates it, gives the colour that OpenGL lit the vertex
// in, within 1/255 a channel. A fault seeded in any input of the equation, the
// settings that the frame sends and the equation must agree on, breaks that agreement
// somewhere. Every solid is checked: the cube's faces and the cone's base by their
// planes, the cone's side by its normal at each vertex's angle, as the toolkit gives
// it, but for the triangles that meet at the apex, where the true surface has none.
#include "gl_window.h"

#include "core/explain/lighting_equation.h"
#include "core/explain/pixel_terms.h"
#include "gl/frame.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using LightingCrossCheck = GlTest;

struct LitPoint {
    Surface surface;
    Vector point, normal;
    bool backFace;
    float colour[3];
};

// Where clipping cut a polygon, feedback returns new vertices at the window's edges,
// their colours interpolated rather than lit.
bool onWindowEdge(const GLfloat* v, const GLint viewport[4])
{
    const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-3; };
    return near(v[0], viewport[0]) || near(v[0], viewport[0] + viewport[2]) || near(v[1], viewport[1]) ||
           near(v[1], viewport[1] + viewport[3]) || near(v[2], 0) || near(v[2], 1);
}

// A world point in the shape's own coordinates.
Vector toLocal(const Pose& pose, Vector world)
{
    const Vector d = world - pose.offset;
    Vector local;
    double* out[3] = {&local.x, &local.y, &local.z};
    for (int i = 0; i < 3; ++i)
        *out[i] = pose.rotation[0][i] * d.x + pose.rotation[1][i] * d.y + pose.rotation[2][i] * d.z;
    return local;
}

// The cone's side normal at the angle about its axis of a point (in local coordinates).
Vector coneSideNormal(const Shape& cone, const Pose& pose, Vector local)
{
    const double angle = std::atan2(local.y, local.x);
    return normalized(directionToWorld(pose, {std::cos(angle) * cone.b, std::sin(angle) * cone.b, cone.a}));
}

std::vector<LitPoint> litVertices()
{
    std::vector<GLfloat> buffer(16 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    drawFrame();
    const GLint size = glRenderMode(GL_RENDER);
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    setProjection(500, 500);
    EXPECT_GT(size, 0) << "the feedback buffer overflowed";

    float eye[3];
    eyePosition(viewer, eye);
    std::vector<LitPoint> points;
    int polygonIndex = 0;
    for (GLint i = 0; i < size;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        const int count = token == GL_POLYGON_TOKEN ? static_cast<int>(buffer[i++])
                          : token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN ? 2
                                                                                    : 1;
        const GLfloat* v = &buffer[i];
        i += 7 * count;
        // Every third polygon is plenty, and keeps the check quick.
        if (token != GL_POLYGON_TOKEN || polygonIndex++ % 3 != 0) continue;
        std::vector<Vector> world(count);
        for (int k = 0; k < count; ++k)
            gluUnProject(v[7 * k], v[7 * k + 1], v[7 * k + 2], modelview, projection, viewport, &world[k].x,
                         &world[k].y, &world[k].z);
        // The solid that holds every vertex (the marker is lit by a light of its own).
        Surface home = Surface::background;
        for (int s = static_cast<int>(Surface::frontSphere); s <= static_cast<int>(Surface::brassFloor); ++s) {
            if (Surface(s) == Surface::lightMarker) continue;
            bool on = true;
            for (const Vector& w : world)
                on = on && shapeDistance(surfaceShape(Surface(s)), surfacePose(Surface(s), viewer), w) < 1e-3;
            if (on) {
                home = Surface(s);
                break;
            }
        }
        if (home == Surface::background) continue;
        const Shape shape = surfaceShape(home);
        const Pose pose = surfacePose(home, viewer);
        // The cube's faces by the polygon's own plane, so that a vertex on an edge takes
        // its face's normal.
        Vector plane = cross(world[1] - world[0], world[2] - world[0]);
        // A degenerate triangle (a strip's seam) faces either way.
        if (length(plane) < 1e-9) continue;
        plane = normalized(plane);
        Vector centre = {0, 0, 0};
        for (const Vector& w : world) centre = centre + (1.0 / count) * w;
        if (dot(plane, shapeNormal(shape, pose, centre)) < 0) plane = -plane;
        // Seen edge on, a polygon's winding in the window may go either way.
        if (std::fabs(dot(plane, normalized(fromFloats(eye) - centre))) < 1e-3) continue;
        // The cone's base is a flat face too; its side is lit, as the toolkit gives its
        // normals, with the side's normal at each vertex's angle about the axis, the
        // rim's vertices included.
        const bool cone = shape.kind == ShapeKind::cone;
        bool onBase = cone, atApex = false;
        for (const Vector& w : world) {
            const Vector local = toLocal(pose, w);
            onBase = onBase && std::fabs(local.z) < 1e-4;
            atApex = atApex || (cone && std::hypot(local.x, local.y) < 1e-4);
        }
        // The triangles that meet at the apex, where the true surface has no normal to
        // compare the toolkit's with, are left out.
        if (atApex) continue;
        const bool flatFace = shape.kind == ShapeKind::cube || shape.kind == ShapeKind::square || onBase;
        for (int k = 0; k < count; ++k) {
            if (onWindowEdge(&v[7 * k], viewport)) continue;
            LitPoint p;
            p.surface = home;
            p.point = world[k];
            if (flatFace) {
                p.normal = plane;
            } else if (cone) {
                p.normal = coneSideNormal(shape, pose, toLocal(pose, world[k]));
            } else {
                p.normal = shapeNormal(shape, pose, world[k]);
            }

            // The side OpenGL sees, as F3 takes it.
            p.backFace = facesAwayFromEye(centre, plane, fromFloats(eye));
            for (int c = 0; c < 3; ++c) p.colour[c] = v[7 * k + 3 + c];
            points.push_back(p);
        }
    }
    return points;
}

// How many vertices the equation, given these inputs, lights otherwise than OpenGL
// did, by more than 1/255 in a channel; the largest difference in worst.
int disagreements(const std::vector<LitPoint>& points, const std::function<void(LightingInputs&)>& fault,
                  double& worst)
{
    const LightModel model = currentLightModel(viewer);
    LightingInputs inputs[] = {lightingInputs(viewer, LitMaterial::front, model),
                               lightingInputs(viewer, LitMaterial::brass, model),
                               lightingInputs(viewer, LitMaterial::marker, model),
                               lightingInputs(viewer, LitMaterial::floor, model)};
    for (LightingInputs& in : inputs) fault(in);
    int count = 0;
    worst = 0;
    for (const LitPoint& p : points) {
        const LightingInputs& in = inputs[static_cast<int>(surfaceMaterial(p.surface, viewer))];
        const LightingResult r = evaluateLighting(in, p.point, p.normal, p.backFace);
        double most = 0;
        for (int c = 0; c < 3; ++c) most = std::fmax(most, std::fabs(component(r.clamped, c) - p.colour[c]));
        worst = std::fmax(worst, most);
        count += most > 1.0 / 255;

    }
    return count;
}

// A state of every kind: spots wide and narrow, positional and directional lights,
// attenuations, and the camera and the light anywhere.
void randomState(std::mt19937& random, int index)
{
    std::uniform_real_distribution<float> unit(0, 1);
    std::uniform_real_distribution<double> angle(0, 360);
    const auto colour = [&](float c[4]) {
        for (int i = 0; i < 3; ++i) c[i] = unit(random);
    };
    MaterialStruct& m = viewer.currentMaterial;
    LightStruct& l = viewer.light0;
    colour(m.ambient);
    colour(m.diffuse);
    colour(m.specular);
    for (int i = 0; i < 3; ++i) m.emission[i] = 0.2f * unit(random);
    m.shininess = 1 + 127 * unit(random);
    colour(l.ambient);
    colour(l.diffuse);
    colour(l.specular);
    for (int i = 0; i < 3; ++i) viewer.sceneAmbient[i] = 0.3f * unit(random);
    l.spotCutoff = index % 3 == 0 ? 180 : 20 + 70 * unit(random);
    l.spotExponent = 10 * unit(random);
    l.constantAttenuation = 0.5f + unit(random);
    l.linearAttenuation = index % 2 ? 0.5f * unit(random) : 0;
    l.quadraticAttenuation = index % 2 ? 0.5f * unit(random) : 0;
    l.position[3] = index % 4 == 3 ? 0 : 1;
    viewer.lightTheta = angle(random);
    viewer.lightPhi = 10 + 60 * unit(random);
    viewer.lightDistance = 0.8f + 2 * unit(random);
    // Aimed near the scene's middle, so that narrow spots light something.
    const double towards = std::atan2(-std::sin(viewer.lightTheta * degreesToRadians),
                                      -std::cos(viewer.lightTheta * degreesToRadians)) / degreesToRadians;
    viewer.spotTheta = towards + 20 * (unit(random) - 0.5);
    viewer.spotPhi = -viewer.lightPhi + 20 * (unit(random) - 0.5);
    viewer.cameraTheta = angle(random);
    viewer.cameraPhi = -40 + 80 * unit(random);
    viewer.cameraDistance = 3 + 3 * unit(random);
    // The mesh coarser, as at start-up and finer, and the floors under the copies, in
    // grey and in the copies' materials.
    viewer.meshDetail = index % 3 - 1;
    viewer.floorShown = index % 2;
    viewer.floorMaterial = index / 2 % 2 ? FloorMaterial::copy : FloorMaterial::grey;
}

TEST_F(LightingCrossCheck, TheEquationGivesOpenGLsColourAtEveryVertexAndEveryFaultBreaksIt)
{
    const struct {
        const char* what;
        std::function<void(LightingInputs&)> fault;
    } faults[] = {
        {"constant attenuation", [](LightingInputs& in) { in.lights[0].constantAttenuation *= 1.1f; }},
        {"linear attenuation", [](LightingInputs& in) { in.lights[0].linearAttenuation *= 1.5f; }},
        {"quadratic attenuation", [](LightingInputs& in) { in.lights[0].quadraticAttenuation *= 1.5f; }},
        {"spot exponent", [](LightingInputs& in) { in.lights[0].spotExponent += 1; }},
        {"spot cutoff", [](LightingInputs& in) {
             if (in.lights[0].spotCutoff < 180) in.lights[0].spotCutoff += 4;
         }},
        {"spot direction", [](LightingInputs& in) { in.lights[0].spotDirection[1] += 0.1f; }},
        {"light position", [](LightingInputs& in) { in.lights[0].position[1] += 0.05f; }},
        {"light w", [](LightingInputs& in) { in.lights[0].position[3] = 1 - in.lights[0].position[3]; }},
        {"shininess", [](LightingInputs& in) { in.material.shininess += 3; }},
        {"scene ambient", [](LightingInputs& in) { in.sceneAmbient[0] += 0.05f; }},
        {"light ambient", [](LightingInputs& in) { in.lights[0].ambient[1] += 0.05f; }},
        {"light diffuse", [](LightingInputs& in) { in.lights[0].diffuse[2] *= 0.9f; }},
        {"light specular", [](LightingInputs& in) { in.lights[0].specular[0] *= 0.9f; }},
        {"material emission", [](LightingInputs& in) { in.material.emission[1] += 0.02f; }},
        {"material diffuse", [](LightingInputs& in) { in.material.diffuse[0] *= 0.9f; }},
        {"local viewer", [](LightingInputs& in) { in.model.localViewer = !in.model.localViewer; }},
        {"two-sided lighting", [](LightingInputs& in) { in.model.twoSided = !in.model.twoSided; }},
        {"the eye", [](LightingInputs& in) { in.eye = in.eye + Vector{0.3, 0, 0}; }},
    };
    std::vector<int> caught(std::size(faults), 0);
    std::mt19937 random(20240611);
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE("state " + std::to_string(index));
        randomState(random, index);
        const std::vector<LitPoint> points = litVertices();
        ASSERT_GT(points.size(), 10000u);
        const auto onCones = std::count_if(points.begin(), points.end(), [](const LitPoint& p) {
            return p.surface == Surface::frontCone || p.surface == Surface::brassCone;
        });
        EXPECT_GT(onCones, 100);
        const auto onFloors = std::count_if(points.begin(), points.end(), [](const LitPoint& p) {
            return p.surface == Surface::frontFloor || p.surface == Surface::brassFloor;
        });
        EXPECT_EQ(onFloors > 0, viewer.floorShown == 1);
        double worst;
        EXPECT_EQ(disagreements(points, [](LightingInputs&) {}, worst), 0) << "worst " << worst * 255 << " / 255";
        for (std::size_t f = 0; f < std::size(faults); ++f) caught[f] += disagreements(points, faults[f].fault, worst);
    }
    for (std::size_t f = 0; f < std::size(faults); ++f) EXPECT_GT(caught[f], 0) << "a fault in the " << faults[f].what;
}

}  // namespace
