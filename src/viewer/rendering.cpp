#include "rendering.h"

#include "readout.h"
#include "scene_params.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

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
    glClearColor(backgroundColor[0], backgroundColor[1], backgroundColor[2],
                 backgroundColor[3]);
    sceneList = glGenLists(1);
    // Tessellated once; the frame replays the list for both copies.
    glNewList(sceneList, GL_COMPILE);
    drawSolids();
    glEndList();
}

// The material of one surface, or its flat colour in the surfaces pass.
static void useSurface(Surface surface, const MaterialStruct& m, FramePass pass)
{
    if (pass == FramePass::surfaces) {
        const SurfaceColour c = surfaceColour(surface);
        glColor3ub(c.r, c.g, c.b);
    } else {
        applyMaterial(passMaterial(m, pass));
    }
}

static void drawLightMarker(FramePass pass)
{
    useSurface(Surface::lightMarker, markerMaterial, pass);
    // The marker has a light of its own so that it shows whatever GL_LIGHT0 does.
    glEnable(GL_LIGHT1);
    applyLight(GL_LIGHT1, markerLight);
    glPushMatrix();
    glTranslatef(light0.position[0], light0.position[1], light0.position[2]);
    // These turn the cone's axis onto the negative spot direction: its base sits at
    // the light and opens towards where the light shines.
    glRotatef(static_cast<float>(-spotTheta), 0, 1, 0);
    glRotatef(static_cast<float>(spotPhi), 0, 0, 1);
    glRotatef(270, 0, 1, 0);
    glutSolidCone(0.05, 0.2, 20, 1);
    glPopMatrix();
    glDisable(GL_LIGHT1);
}

void drawFrame(FramePass pass)
{
    // The readout's font is taken from the toolkit's by drawing into the back buffer,
    // which the frame is about to clear.
    if (pass == FramePass::picture && readoutShown) readoutFontReady();
    const bool flat = pass == FramePass::surfaces;
    if (flat) {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
        const SurfaceColour c = surfaceColour(Surface::background);
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
        glDisable(GL_LIGHTING);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    float eye[3];
    spherePoint(cameraTheta, cameraPhi, cameraDistance, eye);
    gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, 0, 1, 0);

    spherePoint(lightTheta, lightPhi, lightDistance, light0.position);
    light0.position[3] = 1;
    spherePoint(spotTheta, spotPhi, 1, light0.spotDirection);
    // Sent after the camera transform, the position and direction are world coordinates.
    glEnable(GL_LIGHT0);
    applyLight(GL_LIGHT0, light0);

    useSurface(Surface::frontCopy, currentMaterial, pass);
    glCallList(sceneList);

    useSurface(Surface::brassCopy, brass, pass);
    glPushMatrix();
    glTranslatef(0, 0, -3);
    glCallList(sceneList);
    glPopMatrix();

    drawLightMarker(pass);
    if (flat) glPopAttrib();
    if (pass == FramePass::picture && readoutShown) drawReadout();
}

void display()
{
    drawFrame();
    glutSwapBuffers();
}

void reshape(int width, int height)
{
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float nearPlane = 0.1f;
    gluPerspective(50, static_cast<double>(width) / height, nearPlane, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
