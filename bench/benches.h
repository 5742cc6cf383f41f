// The benchmark's sections and the little they share. Each section runs in the one
// window that the benchmark's main opens, with the viewer's state initialised.
#pragma once

#include <functional>
#include <vector>

// Resizes the window, waits until the toolkit has done it, and sets the viewport and
// projection as the viewer's reshape does.
void resizeWindow(int width, int height);

// The middle one of the times, sorted (of an even count, the upper of the two).
double median(std::vector<double> times);

// The median over `samples` samples of the time of one call of `work`, in
// milliseconds, each sample timing `repeats` calls.
double medianMilliseconds(int samples, int repeats, const std::function<void()>& work);

void runFrameBench();
void runCaptureBench();
void runPngBench();
void runMoreKeysBench();
void runLightingViewsBench();
void runTypedLineBench();
void runDragBench();
void runSaveImageBench();
void runSurfaceMarksBench();
