#include "fonts/screen_resolution.h"

#include "core/numbers/number_text.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The resolution within the bounds; where it was outside them, the line that names
// where it came from and the bound taken.
double held(double dpi, const std::string& from, Failure& outside)
{
    const double taken = std::clamp(dpi, screenDpiLeast, screenDpiMost);
    if (taken != dpi)
        outside = {from + " is outside the " + shortestText(screenDpiLeast) + " to " + shortestText(screenDpiMost) +
                   " dots an inch taken: the text is set at " + shortestText(taken)};
    return taken;
}

}  // namespace

double screenDpi(const char* resources, int heightPixels, int heightMm, Failure& outside)
{
    double dpi = 0;
    std::string written;
    if (resources) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value;
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
                char* end = nullptr;
                const double read = std::strtod(value.addr, &end);
                if (end != value.addr && read > 0) {
                    dpi = read;
                    written = value.addr;
                }
            }
            XrmDestroyDatabase(database);
        }
    }
    if (dpi > 0) return held(dpi, "the X resource Xft.dpi " + oneLine(written), outside);
    if (heightPixels > 0 && heightMm > 0)
        return held(heightPixels * 25.4 / heightMm,
                    "the screen's " + std::to_string(heightPixels) + " pixels in " + std::to_string(heightMm) +
                        " millimetres (" + briefText(heightPixels * 25.4 / heightMm, 1) + " dots an inch)",
                    outside);
    return 96;
}
