/*
 * Draws an image as a textured rectangle, keeping the texture and a copy of its bytes in the
 * caller's record. Each draw compares size, format and bytes with that copy and uploads only on a
 * difference. It then draws under its own viewport and identity matrices, and puts the caller's
 * state back.
 */
#include "kept_image.h"

#include "gl/capture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

void drawKeptImage(KeptImage& kept, const unsigned char* pixels, int width, int height, bool alpha, int x, int y)
{
    if (width <= 0 || height <= 0) return;
    const std::size_t size = std::size_t(width) * height * (alpha ? 4 : 3);
    // The bytes are compared, not the pointer, so a buffer refilled in place still counts as
    // changed; a name of 0 forces the first upload.
    const bool same = kept.texture != 0 && kept.width == width && kept.height == height && kept.alpha == alpha &&
                      std::equal(pixels, pixels + size, kept.bytes.begin(), kept.bytes.end());
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
    if (kept.texture == 0) glGenTextures(1, &kept.texture);
    glBindTexture(GL_TEXTURE_2D, kept.texture);
    if (!same) {
        // Only level 0 is uploaded, so the default mipmapped minifying filter would leave the
        // texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        unpackRowsTightly();
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, width, height, 0, alpha ? GL_RGBA : GL_RGB,
                     GL_UNSIGNED_BYTE, pixels);
        glPopClientAttrib();
        kept.width = width;
        kept.height = height;
        kept.alpha = alpha;
        kept.bytes.assign(pixels, pixels + size);
    }
    // The texture's colour, and for RGB an alpha of 1 as glDrawPixels gives it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The viewport is the image's rectangle, so that no matrix or viewport of the
    // caller's moves or clips it, and texel edges fall on pixel edges.
    glViewport(x, y, width, height);
    // glPushAttrib saves the matrix mode but not the matrices, so each stack is pushed here and
    // popped after the quad.
    for (GLenum m : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(m);
        glPushMatrix();
        glLoadIdentity();
    }
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    for (GLenum m : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(m);
        glPopMatrix();
    }
    glPopAttrib();
}

void forgetKeptImage(KeptImage& kept)
{
    if (kept.texture != 0) glDeleteTextures(1, &kept.texture);
    // Back to name 0, so a later draw makes and fills a new texture.
    kept = {};
}
