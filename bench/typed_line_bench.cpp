// A keystroke in the typed line to its frame: the key handed to the keyboard
// callback's own function, which changes the line's text, so that the frame sets the
// line's image anew, and the frame drawn; beside the frame with the line closed and
// the frame with it open and unchanged, taken in turns.
#include "benches.h"

#include "app/handlers.h"
#include "core/model/bindings.h"
#include "core/model/run.h"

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

// The frame with the line shown or not, its text kept.
void frameWithLine(bool open)
{
    viewerRun.typedLine.open = open;
    frame();
    viewerRun.typedLine.open = true;
}

}  // namespace

void runTypedLineBench()
{
    std::printf("A keystroke in the typed line to its frame (ms; the frame with the line closed, open,\n"
                "and a key typed into it (a digit and Backspace in turn) with its frame, taken in turns,\n"
                "median of 25 samples of 10)\n");
    std::printf("%-11s %8s %8s %10s %10s %15s\n", "size", "frame", "line", "line/frame", "keystroke",
                "keystroke/frame");
    const int sizes[][2] = {{500, 500}, {1920, 1080}};
    for (const auto& size : sizes) {
        resizeWindow(size[0], size[1]);
        keyboardInput(enterKey, 0);
        for (char c : std::string("light spot cutoff: 2")) keyboardInput(static_cast<unsigned char>(c), 0);
        frame();  // the first showing takes the font
        bool typed = false;
        std::vector<double> closed, open, keystroke;
        for (int s = 0; s < 25; ++s) {
            closed.push_back(medianMilliseconds(1, 10, [] { frameWithLine(false); }));
            open.push_back(medianMilliseconds(1, 10, [] { frameWithLine(true); }));
            keystroke.push_back(medianMilliseconds(1, 10, [&typed] {
                keyboardInput(typed ? backspaceKey : '0', 0);
                typed = !typed;
                frame();
            }));
        }
        keyboardInput(escapeKey, 0);
        const double closedFrame = median(closed), openFrame = median(open), keyFrame = median(keystroke);
        std::printf("%4dx%-6d %8.2f %8.2f %10.3f %10.2f %15.3f\n", size[0], size[1], closedFrame, openFrame,
                    openFrame / closedFrame, keyFrame, keyFrame / closedFrame);
    }
    std::printf("\n");
}
