#include "pinned_draw.h"
#include "core/text/text_image.h"

#include "readout_draw.h"

#include "core/explain/pixel_terms.h"
#include "core/explain/term_bars.h"
#include "core/model/run.h"

#define GL_GLEXT_PROTOTYPES  // glWindowPos, OpenGL 1.4
#include <GL/freeglut.h>

#include <string>

namespace {

constexpr double vectorLength = 0.3;

void drawVector(Vector from, Vector direction, double length, const unsigned char colour[3], char label)
{
    const Vector to = from + length * direction;
    glColor3ubv(colour);
    glBegin(GL_LINES);
    glVertex3d(from.x, from.y, from.z);
    glVertex3d(to.x, to.y, to.z);
    glEnd();
    glRasterPos3d(to.x, to.y, to.z);
    drawTextHere(std::string(1, label), colour);
}

}  // namespace

void drawPinnedVectors()
{
    const LightingResult r = pinnedLighting(viewer);
    const LightFactors& f = r.lights[0];
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glLineWidth(2);
    // Lifted off the surface a little, so that the depth test keeps the lines in front
    // of the surface they stand on.
    const Vector at = viewerRun.pinnedPoint.point + 0.004 * r.N;
    const unsigned char n[3] = {0, 255, 255}, l[3] = {255, 255, 0}, v[3] = {255, 0, 255}, h[3] = {255, 255, 255},
                        d[3] = {255, 128, 0};
    drawVector(at, r.N, vectorLength, n, 'N');
    drawVector(at, f.L, vectorLength, l, 'L');
    drawVector(at, r.V, vectorLength, v, 'V');
    drawVector(at, f.H, vectorLength, h, 'H');
    // The spot's axis, from the light as far as the point is.
    const LightStruct light = placedLight(viewer);
    const Vector source = fromFloats(light.position);
    drawVector(source, f.D, length(viewerRun.pinnedPoint.point - source), d, 'D');
    glPopAttrib();
}

void drawTermBars()
{
    const PixelBox bars = readoutLayout().bars;
    if (bars.height == 0) return;
    const LightingResult r = pinnedLighting(viewer);
    ReadoutImage image;
    setTermBars(r.terms, image);
    glPushAttrib(GL_ENABLE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glWindowPos2i(bars.x, bars.y);
    glDrawPixels(image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    glPopClientAttrib();
    glPopAttrib();
}
