#include "mesh_overlay.h"

#include "readout_draw.h"
#include "scene.h"

#include "core/explain/mesh_normals.h"
#include "core/explain/pixel_terms.h"
#include "core/explain/solids.h"
#include "core/model/run.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const float edgeColour[3] = {0.85f, 0.85f, 0.85f};
const float normalColour[3] = {0.0f, 0.8f, 1.0f};
const float markedColour[3] = {1.0f, 1.0f, 0.0f};
// The edges of a mesh whose vertices lie closer on screen than the normals' spacing
// are drawn at most this faint, so that the surface shows through them.
constexpr float faintestEdges = 0.15f;

// What depends on the mesh alone, kept while its detail holds: each part's mesh and
// its lattice of rows.
struct PartMeshes {
    int detail = 0;
    std::vector<Mesh> meshes;
    std::vector<std::vector<MeshRow>> rows;
};

const PartMeshes& partMeshes(const ViewerState& state)
{
    static PartMeshes parts;
    if (parts.meshes.empty() || parts.detail != state.meshDetail) {
        parts.detail = state.meshDetail;
        parts.meshes.clear();
        parts.rows.clear();
        std::vector<Shape> shapes;
        for (int i = 0; i < solidCount; ++i) shapes.push_back(solidShape(static_cast<Solid>(i), state));
        shapes.push_back(floorShape(state));
        for (const Shape& s : shapes) {
            parts.meshes.push_back(shapeMesh(s));
            parts.rows.push_back(meshRows(s));
        }
    }
    return parts;
}

Pose partPose(int part, bool brassCopy)
{
    return part < solidCount ? solidPose(static_cast<Solid>(part), brassCopy) : floorPose(brassCopy);
}

// The camera of the frame: its modelview and projection matrices and the viewport,
// and how long a normal is in world units per unit of distance along the view axis.
struct OverlayCamera {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    double perW;
};

OverlayCamera overlayCamera()
{
    OverlayCamera c;
    glGetDoublev(GL_MODELVIEW_MATRIX, c.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, c.projection);
    glGetIntegerv(GL_VIEWPORT, c.viewport);
    // A world unit at distance w along the view axis covers height / (2 w tan 25)
    // pixels in the frame's 50-degree perspective.
    c.perW = normalPixels * overlayScale() * 2 * std::tan(25 * degreesToRadians) /
             (c.viewport[3] > 0 ? c.viewport[3] : 1);
    return c;
}

// A vertex's normal in world coordinates, from the vertex out as long as the normals
// are drawn at its distance.
struct WorldNormal {
    Vector from, to;
    double w;  // the distance along the view axis
};

WorldNormal worldNormal(const OverlayCamera& c, const Pose& pose, const MeshVertex& v)
{
    const Vector p = toWorld(pose, fromFloats(v.position));
    const Vector n = normalized(directionToWorld(pose, fromFloats(v.normal)));
    const double* m = c.modelview;
    const double w = -(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
    return {p, p + (c.perW * w) * n, w};
}

// Where a world point lands in the window, false behind the camera.
bool windowPoint(const OverlayCamera& c, Vector p, double& x, double& y)
{
    double eye[4], clip[4];
    const double in[4] = {p.x, p.y, p.z, 1};
    for (int r = 0; r < 4; ++r)
        eye[r] = c.modelview[r] * in[0] + c.modelview[4 + r] * in[1] + c.modelview[8 + r] * in[2] +
                 c.modelview[12 + r] * in[3];
    for (int r = 0; r < 4; ++r)
        clip[r] = c.projection[r] * eye[0] + c.projection[4 + r] * eye[1] + c.projection[8 + r] * eye[2] +
                  c.projection[12 + r] * eye[3];
    if (clip[3] <= 0) return false;
    x = c.viewport[0] + (clip[0] / clip[3] + 1) * c.viewport[2] / 2;
    y = c.viewport[1] + (clip[1] / clip[3] + 1) * c.viewport[3] / 2;
    return true;
}

// The vertices of the pinned triangle in its part's mesh: at each corner the vertex
// there whose normal lies nearest the triangle's own (a cube's corner, the cone's rim
// and apex hold several), found again only when the triangle or the mesh changes.
struct PinnedVertices {
    PinnedTriangle triangle{};
    int part = -1;
    bool brassCopy = false;
    std::vector<unsigned> vertices;
};

bool sameTriangle(const PinnedTriangle& a, const PinnedTriangle& b)
{
    if (a.surface != b.surface || a.meshDetail != b.meshDetail || a.found != b.found) return false;
    for (int i = 0; i < 3; ++i)
        if (!(a.corners[i].x == b.corners[i].x && a.corners[i].y == b.corners[i].y && a.corners[i].z == b.corners[i].z))
            return false;
    return true;
}

const PinnedVertices& pinnedVertices(const PinnedTriangle& pin, const PartMeshes& parts)
{
    static PinnedVertices kept;
    static bool looked = false;
    if (looked && sameTriangle(kept.triangle, pin)) return kept;
    looked = true;
    kept = {pin, -1, false, {}};
    if (!pin.found) return kept;
    for (int copy = 0; copy < 2 && kept.part < 0; ++copy)
        for (int part = 0; part <= solidCount; ++part)
            if (partSurface(part, copy == 1) == pin.surface) {
                kept.part = part;
                kept.brassCopy = copy == 1;
            }
    if (kept.part < 0) return kept;
    const Pose pose = partPose(kept.part, kept.brassCopy);
    const Mesh& mesh = parts.meshes[kept.part];
    const Vector plane = normalized(cross(pin.corners[1] - pin.corners[0], pin.corners[2] - pin.corners[0]));
    for (const Vector& corner : pin.corners) {
        double nearest = 1e300;
        for (const MeshVertex& v : mesh.vertices)
            nearest = std::min(nearest, length(toWorld(pose, fromFloats(v.position)) - corner));
        double best = -1;
        std::vector<std::pair<double, unsigned>> there;
        for (unsigned i = 0; i < mesh.vertices.size(); ++i) {
            const MeshVertex& v = mesh.vertices[i];
            if (length(toWorld(pose, fromFloats(v.position)) - corner) > nearest + 1e-6) continue;
            const double along = std::fabs(dot(normalized(directionToWorld(pose, fromFloats(v.normal))), plane));
            there.push_back({along, i});
            best = std::max(best, along);
        }
        for (const auto& [along, i] : there)
            if (along >= best - 1e-6) kept.vertices.push_back(i);
    }
    return kept;
}

// The normals' lines and the edges' faintness, which depend on the mesh, the camera,
// the overlay's scale and the pinned triangle alone: made again only when one of them
// changes, not each frame.
struct KeptNormals {
    bool made = false;
    int detail = 0, partCount = 0, copies = 0;
    double scale = 0;
    OverlayCamera camera{};
    bool pinShown = false;
    PinnedTriangle pin{};
    std::vector<GLfloat> lines;
    float edgeAlpha[2][solidCount + 1] = {};
};

bool sameCamera(const OverlayCamera& a, const OverlayCamera& b)
{
    return std::equal(a.modelview, a.modelview + 16, b.modelview) &&
           std::equal(a.projection, a.projection + 16, b.projection) &&
           std::equal(a.viewport, a.viewport + 4, b.viewport) && a.perW == b.perW;
}

void addNormal(const WorldNormal& n, std::vector<GLfloat>& lines)
{
    for (const Vector& e : {n.from, n.to})
        for (double c : {e.x, e.y, e.z}) lines.push_back(static_cast<GLfloat>(c));
}

void drawLines(std::vector<GLfloat>& lines)
{
    if (lines.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, lines.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 3));
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

void drawMeshOverlay()
{
    if (!viewer.meshShown) return;
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    const double scale = overlayScale();
    const OverlayCamera camera = overlayCamera();
    const PartMeshes& parts = partMeshes(viewer);
    const SceneLists& lists = sceneLists(viewer);
    const PinnedTriangle& pin = viewerRun.pinnedTriangle;
    const bool pinShown = viewer.pinned && pinnedTriangleFollows(pin, viewer) && pin.found &&
                          pin.meshDetail == viewer.meshDetail && surfaceDrawn(viewer, pin.surface);
    const int copies = viewer.brassCopyShown ? 2 : 1;

    // Each part's normals where its vertices lie far enough apart on screen, and how
    // faint its edges are.
    static KeptNormals kept;
    const bool same = kept.made && kept.detail == viewer.meshDetail && kept.partCount == lists.partCount &&
                      kept.copies == copies &&
                      kept.scale == scale && sameCamera(kept.camera, camera) && kept.pinShown == pinShown &&
                      (!pinShown || sameTriangle(kept.pin, pin));
    std::vector<GLfloat>& lines = kept.lines;
    auto& edgeAlpha = kept.edgeAlpha;
    if (!same) {
        kept.made = true;
        kept.detail = viewer.meshDetail;
        kept.partCount = lists.partCount;
        kept.copies = copies;
        kept.scale = scale;
        kept.camera = camera;
        kept.pinShown = pinShown;
        kept.pin = pin;
        lines.clear();
    }
    const double apart = normalSpacing * scale;
    for (int copy = 0; copy < copies && !same; ++copy)
        for (int part = 0; part < lists.partCount; ++part) {
            const Pose pose = partPose(part, copy == 1);
            const Mesh& mesh = parts.meshes[part];
            const NormalSample sample = sampleNormals(
                parts.rows[part],
                [&](unsigned i) {
                    const WorldNormal n = worldNormal(camera, pose, mesh.vertices[i]);
                    ScreenNormal s{false, 0, 0, 0, 0};
                    s.onScreen = windowPoint(camera, n.from, s.x, s.y) && windowPoint(camera, n.to, s.tipX, s.tipY);
                    return s;
                },
                apart);
            edgeAlpha[copy][part] = static_cast<float>(std::clamp(sample.spacing / apart, double(faintestEdges), 1.0));
            for (unsigned i : sample.vertices) addNormal(worldNormal(camera, pose, mesh.vertices[i]), lines);
        }
    if (pinShown && !same) {
        const PinnedVertices& pinned = pinnedVertices(pin, parts);
        if (pinned.part >= 0 && pinned.part < lists.partCount)
            for (unsigned i : pinned.vertices)
                addNormal(worldNormal(camera, partPose(pinned.part, pinned.brassCopy),
                                      parts.meshes[pinned.part].vertices[i]),
                          lines);
    }

    // The edges as the triangles' outlines, pulled towards the eye by more than the
    // depth of a pixel's slope, so that the depth test never lets the surface cover them.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(-1, -2);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float width = static_cast<float>(scale);
    glLineWidth(width);
    for (int copy = 0; copy < copies; ++copy) {
        glPushMatrix();
        if (copy == 1) glTranslatef(0, 0, brassCopyOffset);
        for (int i = 0; i < lists.partCount; ++i) {
            glColor4f(edgeColour[0], edgeColour[1], edgeColour[2], edgeAlpha[copy][i]);
            glCallList(lists.parts + i);
        }
        glPopMatrix();
    }
    glDisable(GL_BLEND);

    // F3's triangle over the edges, while the mesh it was found in is drawn.
    if (pinShown) {
        glLineWidth(3 * width);
        glPolygonOffset(-2, -4);
        glColor3fv(markedColour);
        glBegin(GL_TRIANGLES);
        for (const Vector& c : pin.corners) glVertex3d(c.x, c.y, c.z);
        glEnd();
    }

    glLineWidth(width);
    glColor3fv(normalColour);
    drawLines(lines);
    glPopAttrib();
}
