// The viewer's frame (two replays of the display list, the light and its marker)
// beside an empty frame and the same solids tessellated anew every frame; then the
// frame at every mesh factor, with the triangles it draws.
#include "benches.h"

#include "app/handlers.h"
#include "core/explain/solids.h"
#include "core/model/state.h"
#include "gl/frame.h"
#include "gl/lighting.h"
#include "gl/scene.h"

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

// The triangles of both copies and the marker at the state's mesh detail, and those
// the floors add.
void countTriangles(std::size_t& solids, std::size_t& floors)
{
    solids = triangleCount(shapeMesh(markerShape));
    for (int i = 0; i < solidCount; ++i) solids += 2 * triangleCount(shapeMesh(solidShape(static_cast<Solid>(i), viewer)));
    floors = 2 * triangleCount(shapeMesh(floorShape(viewer)));
}

// The frame at each mesh factor, the floors hidden and shown: its lists compiled once
// beforehand, as the first frame at a new detail does.
void runMeshBench()
{
    std::printf("Frame time at each mesh factor, median of 3 samples (ms), and the triangles drawn\n");
    std::printf("%-11s %6s %10s %10s %12s %10s\n", "size", "factor", "triangles", "frame", "with floors", "floors'");
    const int sizes[][2] = {{500, 500}, {1920, 1080}};
    for (const auto& size : sizes) {
        resizeWindow(size[0], size[1]);
        for (int detail = meshDetailMin; detail <= meshDetailMax; ++detail) {
            viewer.meshDetail = detail;
            std::size_t solids, floors;
            countTriangles(solids, floors);
            const int repeats = detail >= 2 ? 1 : 10;
            double times[2];
            for (int shown = 0; shown < 2; ++shown) {
                viewer.floorShown = shown;
                viewerFrame();
                times[shown] = medianMilliseconds(3, repeats, viewerFrame);
            }
            const double factor = meshFactor(viewer);
            std::printf("%4dx%-6d %6g %10zu %10.2f %12.2f %10zu\n", size[0], size[1], factor, solids, times[0],
                        times[1], floors);
        }
    }
    viewer.meshDetail = startupState.meshDetail;
    viewer.floorShown = startupState.floorShown;
    std::printf("\n");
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
    runMeshBench();
}
