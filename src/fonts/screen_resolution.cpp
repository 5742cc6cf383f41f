/*
 * Parses the resource text into a temporary Xrm database and prefers a positive number found there
 * to the screen's measurements, with a constant as the last resort.
 */
#include "fonts/screen_resolution.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>

double screenDpi(const char* resources, int heightPixels, int heightMm)
{
    double dpi = 0;
    if (resources) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value;
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
                char* end = nullptr;
                const double read = std::strtod(value.addr, &end);
                if (end != value.addr && read > 0) dpi = read;
            }
            // value.addr points into the database, so the number is parsed before this.
            XrmDestroyDatabase(database);
        }
    }
    if (dpi > 0) return dpi;
    if (heightPixels > 0 && heightMm > 0) return heightPixels * 25.4 / heightMm;
    return 96;
}
