#include "scene.h"

#include "lighting.h"

#include "core/explain/lighting_equation.h"

#include <GL/freeglut.h>

unsigned int sceneList = 0;
unsigned int solidLists = 0;

void applyPlacementStep(const PlacementStep& step)
{
    if (step.rotate)
        glRotatef(step.angle, step.v[0], step.v[1], step.v[2]);
    else
        glTranslatef(step.v[0], step.v[1], step.v[2]);
}

void drawShape(const Shape& s)
{
    switch (s.kind) {
    case ShapeKind::sphere:
        glutSolidSphere(s.a, s.slices, s.stacks);
        break;
    case ShapeKind::torus:
        glutSolidTorus(s.a, s.b, s.slices, s.stacks);
        break;
    case ShapeKind::cube:
        glutSolidCube(s.a);
        break;
    case ShapeKind::cone:
        glutSolidCone(s.a, s.b, s.slices, s.stacks);
        break;
    }
}

void drawSolid(Solid solid)
{
    const SolidPlacement& p = solidPlacement(solid);
    glPushMatrix();
    applyPlacementStep(p.translate);
    applyPlacementStep(p.turn);
    drawShape(p.shape);
    glPopMatrix();
}

void drawSolids()
{
    for (int i = 0; i < solidCount; ++i) drawSolid(static_cast<Solid>(i));
}

void buildSceneList()
{
    // Tessellated once; the frame replays the lists for both copies, each solid alone
    // where F3 tells them apart.
    solidLists = glGenLists(solidCount);
    for (int i = 0; i < solidCount; ++i) {
        glNewList(solidLists + i, GL_COMPILE);
        drawSolid(static_cast<Solid>(i));
        glEndList();
    }
    sceneList = glGenLists(1);
    glNewList(sceneList, GL_COMPILE);
    for (int i = 0; i < solidCount; ++i) glCallList(solidLists + i);
    glEndList();
}

void initializeScene()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    sendViewState(viewer);
    buildSceneList();
}
