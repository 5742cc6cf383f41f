// The screen's resolution, on which the text's size in points stands: what the X
// resources say (Xft.dpi, as other programs on the desktop read it), else what the
// screen's size in pixels and in millimetres gives; held within the resolutions that
// screens and projectors have, so that a mistyped value neither sets the text a pixel
// high nor grows it past any window.
#pragma once

#include "files/failure.h"

constexpr double screenDpiLeast = 48, screenDpiMost = 480;

// Dots an inch from the resource text (the X server's RESOURCE_MANAGER, which may be
// null) where it gives Xft.dpi as a number above 0, else from the screen's height in
// pixels and in millimetres, else 96 where the screen gives no millimetres. A value
// outside screenDpiLeast to screenDpiMost (infinity too) gives the nearer bound, and
// `outside` the line that says so; otherwise `outside` is left as it is.
double screenDpi(const char* resources, int heightPixels, int heightMm, Failure& outside);
