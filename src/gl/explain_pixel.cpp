#include "explain_pixel.h"

#include "frame.h"

#include "gl/capture.h"

#include <GL/gl.h>

#include <iostream>

namespace {

void readPixel(int x, int y, unsigned char rgb[3])
{
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

}  // namespace

bool explainPixel(int x, int y, PixelTerms& terms)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const int row = height - 1 - y;  // OpenGL counts rows from the bottom
    terms.x = x;
    terms.y = y;

    glPushAttrib(GL_SCISSOR_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    packRowsTightly();
    glReadBuffer(GL_BACK);
    // The passes need only the one pixel: the scissor spares them the rest of the
    // window and leaves that pixel as the whole frame would have it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, row, 1, 1);

    unsigned char flat[3];
    drawFrame(FramePass::surfaces);
    readPixel(x, row, flat);
    terms.surface = surfaceFromColour(flat);
    const struct {
        FramePass pass;
        unsigned char* rgb;
    } passes[] = {{FramePass::emission, terms.emission},
                  {FramePass::ambient, terms.ambient},
                  {FramePass::diffuse, terms.diffuse},
                  {FramePass::specular, terms.specular}};
    for (const auto& p : passes) {
        if (terms.surface == Surface::background) {
            p.rgb[0] = p.rgb[1] = p.rgb[2] = 0;
            continue;
        }
        drawFrame(p.pass);
        readPixel(x, row, p.rgb);
    }

    glDisable(GL_SCISSOR_TEST);
    drawFrame(FramePass::picture);
    readPixel(x, row, terms.screen);
    glPopClientAttrib();
    glPopAttrib();
    return true;
}

void printPixelTerms(int x, int y)
{
    PixelTerms terms;
    if (!explainPixel(x, y, terms)) return;
    writePixelTerms(std::cout, terms);
    std::cout.flush();
}
