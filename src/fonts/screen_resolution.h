// The screen's resolution, on which the text's size in points stands: what the X
// resources say (Xft.dpi, as other programs on the desktop read it), else what the
// screen's size in pixels and in millimetres gives.
#pragma once

// Dots an inch from the resource text (the X server's RESOURCE_MANAGER, which may be
// null) where it gives Xft.dpi above 0, else from the screen's height in pixels and
// in millimetres, else 96 where the screen gives no millimetres.
double screenDpi(const char* resources, int heightPixels, int heightMm);
