// Times the viewer's frame and captures against baselines measured in the same run.
#include "benches.h"

#include "app/handlers.h"
#include "app/startup.h"
#include "gl/frame.h"
#include "gl/scene.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <vector>

void resizeWindow(int width, int height)
{
    // glutReshapeWindow only asks for the new size, so events are pumped until GLUT reports it.
    // The function does not return before then, and a caller's next frame is drawn at the size it
    // asked for.
    glutReshapeWindow(width, height);
    while (glutGet(GLUT_WINDOW_WIDTH) != width || glutGet(GLUT_WINDOW_HEIGHT) != height)
        glutMainLoopEvent();
    reshape(width, height);
}

double median(std::vector<double> times)
{
    // `times` is a copy, so sorting leaves the caller's samples in the order they were taken. It
    // must not be empty: nine samples give index 4, none would index past the end.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double medianMilliseconds(int samples, int repeats, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int s = 0; s < samples; ++s) {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < repeats; ++r) work();
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        times.push_back(elapsed.count() / repeats);
    }
    return median(times);
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(500, 500);
    glutCreateWindow("Tavrosk");
    glutDisplayFunc([] {});
    initializeScene();
    runFrameBench();
    runCaptureBench();
    runPngBench();
    runMoreKeysBench();
    runSurfaceMarksBench();
    runLightingViewsBench();
    runTypedLineBench();
    runDragBench();
    runSaveImageBench();
}
