// A drag's motion event to its frame: the motion handed to the motion callback's own
// function, a step of the value pressed (the cutoff of the readout) or of the light
// (the marker) at each event, and the frame drawn; beside the frame alone, taken in
// turns.
#include "benches.h"

#include "app/handlers.h"
#include "core/model/commands.h"
#include "core/model/parameters.h"
#include "core/model/run.h"
#include "gl/press_target.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <vector>

namespace {

void frame()
{
    display();
    glFinish();
}

// Times one kind of drag: pressed at (0, 0) on `target`, each motion a step's way on
// from the last, back and forth so that no limit holds it, and its frame.
double dragFrame(const PressTarget& target)
{
    mouseButtonCommand(toolkitLeftButton, toolkitButtonDown, 0, 0, target);
    int x = 0, direction = 1;
    std::vector<double> times;
    for (int s = 0; s < 25; ++s)
        times.push_back(medianMilliseconds(1, 10, [&] {
            if (x >= 20 * target.pixelsPerStep || x <= -20 * target.pixelsPerStep) direction = -direction;
            x += direction * target.pixelsPerStep;
            mouseMotion(x, 0);
            frame();
        }));
    mouseButtonCommand(toolkitLeftButton, GLUT_UP, x, 0);
    return median(times);
}

}  // namespace

void runDragBench()
{
    std::printf("A drag's motion event to its frame (ms; the frame alone, and a motion of a step on the\n"
                "readout's cutoff or the light's marker with its frame, median of 25 samples of 10)\n");
    std::printf("%-11s %8s %8s %12s %8s %13s\n", "size", "frame", "value", "value/frame", "light", "light/frame");
    const int sizes[][2] = {{500, 500}, {1920, 1080}};
    for (const auto& size : sizes) {
        resizeWindow(size[0], size[1]);
        viewer.readout = ReadoutMode::shown;
        frame();  // the first showing takes the font
        std::vector<double> alone;
        for (int s = 0; s < 25; ++s) alone.push_back(medianMilliseconds(1, 10, frame));
        PressTarget value;
        value.on = PressOn::value;
        value.row = &parameter(ParameterId::spotCutoff);
        value.pixelsPerStep = dragStepPixels;
        PressTarget light = value;
        light.on = PressOn::lightMarker;
        const double frameTime = median(alone), valueTime = dragFrame(value), lightTime = dragFrame(light);
        viewer.readout = ReadoutMode::hidden;
        std::printf("%4dx%-6d %8.2f %8.2f %12.3f %8.2f %13.3f\n", size[0], size[1], frameTime, valueTime,
                    valueTime / frameTime, lightTime, lightTime / frameTime);
    }
    std::printf("\n");
}
