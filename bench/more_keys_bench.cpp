// What F3 and the readout cost beside the frame they add to: F3 draws the surfaces cut
// to the one pixel by the scissor, the picture and the four terms in feedback mode
// narrowed to a square around the pixel, and the picture once again; the readout sets
// its text into an image and draws it over every frame while it is shown, with a
// pinned point the vectors there and the bars of its terms, and F3's full account in
// the panel beside it where the window leaves room. The panel's frame is given beside the
// frame with the pin alone and beside the frame without the readout at all (the goal:
// within 1.05); in a window too small for the panel it gives way, and there is nothing
// to time.
#include "benches.h"

#include "app/handlers.h"
#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"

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

void frameWithReadout()
{
    viewer.readout = ReadoutMode::shown;
    frame();
    viewer.readout = ReadoutMode::hidden;
}

// The readout without the pin that F3 made: the run's triangle lets go with the state,
// so that the frame does not look for the pin again.
void frameWithReadoutAlone()
{
    viewer.pinned = 0;
    viewerRun.pinnedTriangle.pinned = 0;
    frameWithReadout();
    viewer.pinned = 1;
    viewerRun.pinnedTriangle.pinned = 1;
}

// The pinned point without its account in the panel.
void frameWithPinAlone()
{
    std::vector<std::string> panel;
    panel.swap(viewerRun.panelLines);
    frameWithReadout();
    panel.swap(viewerRun.panelLines);
}

}  // namespace

void runMoreKeysBench()
{
    std::printf("F3 and the readout beside the frame (ms; the frames with and without the readout\n"
                "taken in turns, median of 25 samples of 10; panel: the readout with a pinned point, its\n"
                "vectors, bars and F3's full account, goal within 1.05 of the frame, - where it gives way)\n");
    std::printf("%-11s %8s %8s %9s %9s %9s %12s %14s %12s %14s %8s %13s %12s\n", "size", "frame", "F3",
                "F3/frame", "F3 cube", "cube/frame", "readout", "readout/frame", "pinned", "pinned/readout", "panel",
                "panel/pinned", "panel/frame");
    const int sizes[][2] = {{500, 500}, {1920, 1080}};
    for (const auto& size : sizes) {
        resizeWindow(size[0], size[1]);
        frameWithReadout();  // the first showing takes the font
        PixelTerms terms;
        const double explain = medianMilliseconds(7, 20, [&] {
            explainPixel(size[0] / 2, size[1] / 2, terms);
            glFinish();
        });
        // On the cube's face, whose triangles are large: the square grows to hold one.
        const int cubeX = size[0] / 2 - size[1] * 100 / 500, cubeY = size[1] / 2 + size[1] * 20 / 500;
        const double explainCube = medianMilliseconds(7, 20, [&] {
            explainPixel(cubeX, cubeY, terms);
            glFinish();
        });
        explainPixel(size[0] / 2, size[1] / 2, terms);
        pinExplained(terms);
        viewer.fullAccount = 1;
        viewer.readout = ReadoutMode::shown;
        const bool withPanel = !readoutLayout().panel.empty();
        viewer.readout = ReadoutMode::hidden;
        std::vector<double> plain, shown, pinned, panel;
        for (int s = 0; s < 25; ++s) {
            plain.push_back(medianMilliseconds(1, 10, frame));
            shown.push_back(medianMilliseconds(1, 10, frameWithReadoutAlone));
            pinned.push_back(medianMilliseconds(1, 10, frameWithPinAlone));
            panel.push_back(medianMilliseconds(1, 10, frameWithReadout));
        }
        const double plainFrame = median(plain), shownFrame = median(shown), pinnedFrame = median(pinned),
                     panelFrame = median(panel);
        std::printf("%4dx%-6d %8.2f %8.2f %9.2f %9.2f %9.2f %12.2f %14.3f %12.2f %14.3f", size[0], size[1],
                    plainFrame, explain, explain / plainFrame, explainCube, explainCube / plainFrame, shownFrame,
                    shownFrame / plainFrame, pinnedFrame, pinnedFrame / shownFrame);
        if (withPanel)
            std::printf(" %8.2f %13.3f %12.3f\n", panelFrame, panelFrame / pinnedFrame, panelFrame / plainFrame);
        else
            std::printf(" %8s %13s %12s\n", "-", "-", "-");
        viewer.fullAccount = 0;
    }
    std::printf("\n");
}
