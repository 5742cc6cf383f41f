// Each lighting view's frame beside OpenGL's own: the equation's picture, the
// difference and the split read the frame back, draw the surfaces pass and compute
// every pixel of the solids on the processor; and OpenGL's view with the mesh's edges
// and normals over it.
#include "benches.h"

#include "app/handlers.h"
#include "core/model/state.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace {

void viewerFrame()
{
    display();
    glFinish();
}

}  // namespace

void runLightingViewsBench()
{
    std::printf("Lighting views, frame time, median of 5 samples of 4 frames (ms), and in OpenGL's frames\n");
    std::printf("%-11s %10s %10s %10s %10s %10s %8s %8s %8s %8s\n", "size", "vertices", "pixels", "difference",
                "split", "mesh", "pixels/v", "diff/v", "split/v", "mesh/v");
    const LightingView views[] = {LightingView::vertices, LightingView::pixels, LightingView::difference,
                                  LightingView::split};
    const int sizes[][2] = {{500, 500}, {1920, 1080}};
    for (const auto& size : sizes) {
        resizeWindow(size[0], size[1]);
        double times[lightingViewCount];
        for (const LightingView view : views) {
            viewer.lightingView = view;
            viewerFrame();  // the first frame pays for setting up the buffers
            times[static_cast<int>(view)] = medianMilliseconds(5, 4, viewerFrame);
        }
        viewer.lightingView = LightingView::vertices;
        viewer.meshShown = 1;
        viewerFrame();
        const double mesh = medianMilliseconds(5, 4, viewerFrame);
        viewer.meshShown = 0;
        std::printf("%4dx%-6d %10.2f %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f %8.2f %8.2f\n", size[0], size[1],
                    times[0], times[1], times[2], times[3], mesh, times[1] / times[0], times[2] / times[0],
                    times[3] / times[0], mesh / times[0]);
    }
    viewer.lightingView = LightingView::vertices;
    resizeWindow(500, 500);
    std::printf("\n");
}
