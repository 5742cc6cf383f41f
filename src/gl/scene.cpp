#include "scene.h"

#include "lighting.h"

#include "core/explain/lighting_equation.h"

#include <GL/freeglut.h>

namespace {

void drawPart(int part, const ViewerState& state)
{
    glPushMatrix();
    if (part < solidCount) {
        const SolidPlacement& p = solidPlacement(static_cast<Solid>(part));
        // OpenGL applies the step issued last to the vertices first, so the turn acts in the
        // solid's own coordinates before the other step.
        applyPlacementStep(p.translate);
        applyPlacementStep(p.turn);
        drawShape(solidShape(p.solid, state));
    } else {
        glTranslatef(0, floorHeight, 0);
        drawShape(floorShape(state));
    }
    glPopMatrix();
}

}  // namespace

const SceneLists& sceneLists(const ViewerState& state)
{
    // One detail at a time: at the finest, the lists hold millions of vertices.
    static SceneLists lists = {0, 0, 0};
    static int detail = 0;
    if (lists.parts == 0 || detail != state.meshDetail) {
        if (lists.parts == 0) {
            lists.parts = glGenLists(solidCount + 1);
            lists.scene = glGenLists(1);
        }
        detail = state.meshDetail;
        for (int i = 0; i <= solidCount; ++i) {
            glNewList(lists.parts + i, GL_COMPILE);
            drawPart(i, state);
            glEndList();
        }
        glNewList(lists.scene, GL_COMPILE);
        for (int i = 0; i < solidCount; ++i) glCallList(lists.parts + i);
        glEndList();
    }
    lists.partCount = solidCount + (state.floorShown ? 1 : 0);
    return lists;
}

void applyPlacementStep(const PlacementStep& step)
{
    if (step.rotate)
        glRotatef(step.angle, step.v[0], step.v[1], step.v[2]);
    else
        glTranslatef(step.v[0], step.v[1], step.v[2]);
}

void drawMesh(const Mesh& mesh)
{
    // Client array state is not recorded in a list: these calls run at once, and glDrawElements
    // copies the vertices it reads into the list being compiled. The mesh must have at least one
    // vertex.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), mesh.vertices[0].position);
    glNormalPointer(GL_FLOAT, sizeof(MeshVertex), mesh.vertices[0].normal);
    if (mesh.strips == 0) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, mesh.indices.data());
    } else {
        // The strips are equally long and lie end to end: 12 indices in 2 strips give length 6,
        // the second starting at index 6.
        const std::size_t length = mesh.indices.size() / mesh.strips;
        for (int i = 0; i < mesh.strips; ++i)
            glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(length), GL_UNSIGNED_INT,
                           mesh.indices.data() + i * length);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

void drawShape(const Shape& s) { drawMesh(shapeMesh(s)); }

void drawSolids(const ViewerState& state)
{
    for (int i = 0; i < solidCount; ++i) drawPart(i, state);
}

void initializeScene()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    sendViewState(viewer);
    sceneLists(viewer);
}
