// The viewer's frame (two replays of the display list, the light and its marker)
// beside an empty frame and the same solids tessellated anew every frame.
#include "benches.h"

#include "app/handlers.h"
#include "gl/lighting.h"
#include "gl/scene.h"

#include "gl/frame.h"
#include "gl/lighting.h"
#include "gl/scene.h"
#include "app/handlers.h"
#include "core/model/state.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>

namespace {

void emptyFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
}

void viewerFrame()
{
    display();
    glFinish();
}

// The viewer's frame with the solids drawn directly instead of from the list.
void directFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    float eye[3];
    spherePoint(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance, eye);
    gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, 0, 1, 0);
    applyLight(GL_LIGHT0, viewer.light0);
    applyMaterial(viewer.currentMaterial);
    drawSolids(viewer);
    applyMaterial(brass);
    glPushMatrix();
    glTranslatef(0, 0, -3);
    drawSolids(viewer);
    glPopMatrix();
    glutSwapBuffers();
    glFinish();
}

}  // namespace

void runFrameBench()
{
    std::printf("Frame time, median of 7 samples of 20 frames (ms)\n");
    std::printf("%-11s %8s %8s %8s %14s\n", "size", "empty", "list", "direct", "list/direct");
    const int sizes[][2] = {{500, 500}, {1920, 1080}};
    for (const auto& size : sizes) {
        resizeWindow(size[0], size[1]);
        viewerFrame();  // the first frame pays for setting up the buffers
        const double empty = medianMilliseconds(7, 20, emptyFrame);
        const double list = medianMilliseconds(7, 20, viewerFrame);
        const double direct = medianMilliseconds(7, 20, directFrame);
        std::printf("%4dx%-6d %8.2f %8.2f %8.2f %14.2f\n", size[0], size[1], empty, list, direct,
                    list / direct);
    }
    std::printf("\n");
}
