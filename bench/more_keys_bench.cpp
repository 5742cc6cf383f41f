// What F3 and the readout cost beside the frame they add to: F3 draws the surfaces cut
// to the one pixel by the scissor, the picture and the four terms in feedback mode
// narrowed to a square around the pixel, and the picture once again; the readout sets
// its text into an image and draws it over every frame while it is shown, and with a
// pinned point the vectors there and the bars of its terms.
#include "benches.h"

#include "app/handlers.h"
#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"

#include <GL/freeglut.h>

#include <cstdio>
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

void frameWithPin()
{
    viewer.pinned = 1;
    frameWithReadout();
    viewer.pinned = 0;
}

}  // namespace

void runMoreKeysBench()
{
    std::printf("F3 and the readout beside the frame (ms; the frames with and without the readout\n"
                "taken in turns, median of 25 samples of 10)\n");
    std::printf("%-11s %8s %8s %9s %9s %9s %12s %14s %12s %14s\n", "size", "frame", "F3", "F3/frame", "F3 cube",
                "cube/frame", "readout", "readout/frame", "pinned", "pinned/readout");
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
        viewer.pinned = 0;
        std::vector<double> plain, shown, pinned;
        for (int s = 0; s < 25; ++s) {
            plain.push_back(medianMilliseconds(1, 10, frame));
            shown.push_back(medianMilliseconds(1, 10, frameWithReadout));
            pinned.push_back(medianMilliseconds(1, 10, frameWithPin));
        }
        const double plainFrame = median(plain), shownFrame = median(shown), pinnedFrame = median(pinned);
        std::printf("%4dx%-6d %8.2f %8.2f %9.2f %9.2f %9.2f %12.2f %14.3f %12.2f %14.3f\n", size[0], size[1],
                    plainFrame, explain, explain / plainFrame, explainCube, explainCube / plainFrame, shownFrame,
                    shownFrame / plainFrame, pinnedFrame, pinnedFrame / shownFrame);
    }
    std::printf("\n");
}
