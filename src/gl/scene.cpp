#include "scene.h"

#include "lighting.h"

#include <GL/freeglut.h>

unsigned int sceneList = 0;

void drawSolids()
{
    glPushMatrix();
    glutSolidSphere(0.4, 100, 100);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.75f, 0, -0.75f);
    glRotatef(90, 0, 1, 0);
    glutSolidTorus(0.1, 0.5, 100, 100);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0, 0, 1);
    glRotatef(45, 0, 1, 0);
    glutSolidCube(0.5);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(-1, -0.25f, 0);
    glRotatef(-90, 1, 0, 0);
    glutSolidCone(0.25, 0.75, 30, 30);
    glPopMatrix();
}

void buildSceneList()
{
    sceneList = glGenLists(1);
    // Tessellated once; the frame replays the list for both copies.
    glNewList(sceneList, GL_COMPILE);
    drawSolids();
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
