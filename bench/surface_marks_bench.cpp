// The explanation drawn on the surface beside the frame it adds to: the pinned point
// with its vectors and bars alone, then with F3's card and its triangle's marks under
// a spot of cutoff 10 whose edge is drawn (goal: within 1.05 of the pin alone), and
// the same with the edge found anew each frame, as while the camera is dragged: the
// surfaces pass read back and the spot's factor at every lit pixel.
#include "benches.h"

#include "app/handlers.h"
#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void frame()
{
    display();
    glFinish();
}

// The pinned point under the same spot without its triangle's marks or the spot's
// edge, nor F3's card.
void frameWithPinAlone()
{
    std::vector<std::string> panel;
    panel.swap(viewerRun.panelLines);
    viewerRun.pinnedTriangle.found = false;
    viewer.spotEdgeShown = 0;
    frame();
    viewer.spotEdgeShown = 1;
    viewerRun.pinnedTriangle.found = true;
    panel.swap(viewerRun.panelLines);
}

void frameExplained() { frame(); }

// A step of the camera too small to move a pixel, which the edge's kept state sees.
void frameWithEdgeAnew()
{
    viewer.cameraTheta += 1e-9;
    frameExplained();
}

}  // namespace

void runSurfaceMarksBench()
{
    std::printf("F3's card, the triangle's marks and the spot's edge beside the pinned point alone (ms, taken\n"
                "in turns, median of 15 samples of 10; goal: explained/pinned within 1.05)\n");
    std::printf("%-11s %8s %9s %16s %10s %13s\n", "size", "pinned", "explained", "explained/pinned", "edge anew",
                "anew/pinned");
    const int sizes[][2] = {{500, 500}, {1920, 1080}};
    const ViewerState start = viewer;
    for (const auto& size : sizes) {
        resizeWindow(size[0], size[1]);
        viewer.readout = ReadoutMode::shown;
        frame();
        PixelTerms terms;
        explainPixel(size[0] / 2, size[1] / 2, terms);
        pinExplained(terms);
        viewer.light0.spotCutoff = 10;
        frameExplained();
        std::vector<double> pinned, marks, anew;
        for (int s = 0; s < 15; ++s) {
            pinned.push_back(medianMilliseconds(1, 10, frameWithPinAlone));
            marks.push_back(medianMilliseconds(1, 10, frameExplained));
            anew.push_back(medianMilliseconds(1, 10, frameWithEdgeAnew));
        }
        const double p = median(pinned), m = median(marks), a = median(anew);
        std::printf("%4dx%-6d %8.2f %9.2f %16.3f %10.2f %13.3f\n", size[0], size[1], p, m, m / p, a, a / p);
        viewer = start;
        resetRun();
    }
    resizeWindow(500, 500);
    std::printf("\n");
}
