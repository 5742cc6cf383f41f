#include "mesh_overlay.h"

#include "scene.h"

#include "core/explain/pixel_terms.h"
#include "core/explain/solids.h"
#include "core/model/run.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

const float edgeColour[3] = {0.85f, 0.85f, 0.85f};
const float normalColour[3] = {0.0f, 0.8f, 1.0f};
const float markedColour[3] = {1.0f, 1.0f, 0.0f};

// The parts' meshes at the state's detail, made when first asked for at that detail.
const std::vector<Mesh>& partMeshes(const ViewerState& state)
{
    static std::vector<Mesh> meshes;
    static int detail = 0;
    if (meshes.empty() || detail != state.meshDetail) {
        detail = state.meshDetail;
        meshes.clear();
        for (int i = 0; i < solidCount; ++i) meshes.push_back(shapeMesh(solidShape(static_cast<Solid>(i), state)));
        meshes.push_back(shapeMesh(floorShape(state)));
    }
    return meshes;
}

Pose partPose(int part, bool brassCopy)
{
    return part < solidCount ? solidPose(static_cast<Solid>(part), brassCopy) : floorPose(brassCopy);
}

// Each vertex's normal of the state's mesh, in world coordinates: from the vertex,
// along its normal, as long as normalPixels times the picture's scale at the vertex's
// distance along the view axis, through the camera of this modelview matrix and the frame's 50-degree
// perspective in a viewport this high. Drawn in batches, so that the finest mesh's
// millions of lines need no array of their own.
void drawNormals(const ViewerState& state, const double modelview[16], int viewportHeight)
{
    const std::vector<Mesh>& meshes = partMeshes(state);
    const int parts = solidCount + (state.floorShown ? 1 : 0);
    // A world unit at distance w along the view axis covers height / (2 w tan 25) pixels.
    const double perW = normalPixels * viewerRun.drawScale * 2 * std::tan(25 * degreesToRadians) /
                        (viewportHeight > 0 ? viewportHeight : 1);
    const double* m = modelview;
    constexpr std::size_t batch = 1 << 16;
    std::vector<GLfloat> lines;
    lines.reserve(6 * batch);
    const auto flush = [&] {
        glVertexPointer(3, GL_FLOAT, 0, lines.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 3));
        lines.clear();
    };
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int copy = 0; copy < 2; ++copy)
        for (int part = 0; part < parts; ++part) {
            const Pose pose = partPose(part, copy == 1);
            for (const MeshVertex& v : meshes[part].vertices) {
                const Vector p = toWorld(pose, fromFloats(v.position));
                const Vector n = normalized(directionToWorld(pose, fromFloats(v.normal)));
                const double w = -(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
                const Vector end = p + (perW * w) * n;
                for (const Vector& e : {p, end})
                    for (double c : {e.x, e.y, e.z}) lines.push_back(static_cast<GLfloat>(c));
                if (lines.size() >= 6 * batch) flush();
            }
        }
    if (!lines.empty()) flush();
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

void drawMeshOverlay()
{
    if (!viewer.meshShown) return;
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // The edges as the triangles' outlines, pulled towards the eye by more than the
    // depth of a pixel's slope, so that the depth test never lets the surface cover them.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(-1, -2);
    // Lines a pixel wide at the picture's scale 1, as wide as it at others.
    const int scale = viewerRun.drawScale;
    glLineWidth(static_cast<float>(scale));
    glColor3fv(edgeColour);
    const SceneLists& lists = sceneLists(viewer);
    for (int copy = 0; copy < 2; ++copy) {
        glPushMatrix();
        if (copy == 1) glTranslatef(0, 0, brassCopyOffset);
        for (int i = 0; i < lists.partCount; ++i) glCallList(lists.parts + i);
        glPopMatrix();
    }

    // F3's triangle over the edges, while the mesh it was found in is drawn.
    const PinnedTriangle& pin = viewerRun.pinnedTriangle;
    const bool onFloor = pin.surface == Surface::frontFloor || pin.surface == Surface::brassFloor;
    if (viewer.pinned && pinnedTriangleFollows(pin, viewer) && pin.found && pin.meshDetail == viewer.meshDetail &&
        (!onFloor || viewer.floorShown)) {
        glLineWidth(static_cast<float>(3 * scale));
        glPolygonOffset(-2, -4);
        glColor3fv(markedColour);
        glBegin(GL_TRIANGLES);
        for (const Vector& c : pin.corners) glVertex3d(c.x, c.y, c.z);
        glEnd();
    }

    GLdouble modelview[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glColor3fv(normalColour);
    drawNormals(viewer, modelview, viewport[3]);
    glPopAttrib();
}
