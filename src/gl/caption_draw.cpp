// glWindowPos, OpenGL 1.4's, places the caption without a matrix in the way.
#define GL_GLEXT_PROTOTYPES
#include "caption_draw.h"

#include "readout_draw.h"

#include "core/model/state.h"
#include "core/text/caption_layout.h"
#include "core/text/text_image.h"
#include "gl/capture.h"

#include <GL/freeglut.h>

#include <string>
#include <vector>

namespace {

// The rows set last, and their image: set again only when they change.
std::vector<std::string> setRows;
int setHeight = 0;  // the font's line then: the same rows set at another size differ
ReadoutImage image;

}  // namespace

void drawCaption()
{
    if (viewer.caption[0] == 0 || !readoutFontReady()) return;
    const ReadoutFont& font = readoutFont();
    if (font.lineHeight == 0) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::vector<std::string> rows = captionRows(viewer.caption, font, viewport[2] - 2 * readoutPadding(font));
    if (rows != setRows || font.lineHeight != setHeight) {
        setReadout(rows, font, image);
        setRows = rows;
        setHeight = font.lineHeight;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    unpackRowsTightly();
    // A box wider than the window (a word that fits no row) starts at its left edge.
    const int left = image.width < viewport[2] ? (viewport[2] - image.width) / 2 : 0;
    glWindowPos2i(viewport[0] + left, viewport[1] + viewport[3] - image.height);
    glDrawPixels(image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    glPopClientAttrib();
    glPopAttrib();
}
