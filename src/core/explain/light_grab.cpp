#include "core/explain/light_grab.h"

#include "core/explain/pixel_lighting.h"
#include "core/explain/pixel_terms.h"

#include <cmath>

bool onLightMarker(const ViewerState& state, int x, int y, int windowWidth, int windowHeight, double reach)
{
    if (x < 0 || y < 0 || x >= windowWidth || y >= windowHeight) return false;
    // The picture that holds the pixel, and the pixel in it.
    PictureBox box = {0, 0, windowWidth, windowHeight};
    if (state.lightingView == LightingView::sideBySide) {
        const SideBySideHalf half = sideBySideHalfAt(x, windowHeight - 1 - y, windowWidth, windowHeight);
        if (half == SideBySideHalf::outside) return false;
        box = sideBySideBox(half, windowWidth, windowHeight);
    }
    const int px = x - box.left, py = y - (windowHeight - box.bottom - box.height);
    const PixelCamera camera = pixelCamera(state, box.width, box.height);
    Vector origin, direction;
    cameraRay(camera, px, py, origin, direction);
    const LightStruct light = placedLight(state);
    const Vector at = {light.position[0], light.position[1], light.position[2]};
    double along = -1;
    const SurfaceHit marker = surfaceUnderRay(state, Surface::lightMarker, origin, direction);
    int lx = 0, ly = 0;
    if (marker.hit)
        along = marker.t;
    else if (cameraPixel(camera, at, lx, ly) && std::hypot(lx - px, ly - py) <= reach)
        along = length(at - origin);
    if (along < 0) return false;
    for (int part = 0; part <= solidCount; ++part)
        for (bool brass : {false, true}) {
            const Surface s = partSurface(part, brass);
            if (!surfaceDrawn(state, s)) continue;
            const SurfaceHit hit = surfaceUnderRay(state, s, origin, direction);
            if (hit.hit && hit.t < along) return false;
        }
    return true;
}
