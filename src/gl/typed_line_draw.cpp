// glWindowPos, OpenGL 1.4's, places the line's text without a matrix in the way.
#define GL_GLEXT_PROTOTYPES
#include "typed_line_draw.h"

#include "readout_draw.h"

#include "core/model/run.h"
#include "core/text/readout_layout.h"
#include "core/text/text_image.h"
#include "gl/capture.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The lines set last, and their image: set again only when they change.
std::vector<std::string> setLines;
int setHeight = 0;  // the font's line then: the same rows set at another size differ
ReadoutImage image;

// A rectangle of window pixels filled with one colour, through the scissor.
void fill(int x, int y, int width, int height, const unsigned char colour[3])
{
    glScissor(x, y, width, height);
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The width of a one-line box of this text, less that of an empty one: the pen's
// advance over the text, whatever the font's padding.
int textAdvance(const std::string& text, const ReadoutFont& font)
{
    int width, height, emptyWidth;
    readoutSize({text}, font, width, height);
    readoutSize({""}, font, emptyWidth, height);
    return width - emptyWidth;
}

}  // namespace

void drawTypedLine()
{
    const TypedLine& line = viewerRun.typedLine;
    if (!line.open || !readoutFontReady()) return;
    // At the size the readout's text is shown at, which the readout's layout reserves
    // the bar's rows for.
    const ReadoutFont& font = readoutFont();
    if (font.lineHeight == 0) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const TypedLineRows shown = typedLineRows(line, font, viewport[2]);
    if (shown.rows != setLines || font.lineHeight != setHeight) {
        setReadout(shown.rows, font, image);
        setLines = shown.rows;
        setHeight = font.lineHeight;
    }
    // The box's padding and a line's height, from the sizes of one and two lines.
    int emptyWidth, oneLine, twoLines;
    readoutSize({""}, font, emptyWidth, oneLine);
    readoutSize({"", ""}, font, emptyWidth, twoLines);
    const int lineHeight = twoLines - oneLine, padding = (oneLine - lineHeight) / 2;

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_SCISSOR_TEST);
    // A bar across the whole window, as high as the text's box; the readout stands
    // above it.
    fill(0, 0, viewport[2], image.height, readoutBox);
    glDisable(GL_SCISSOR_TEST);
    unpackRowsTightly();
    glWindowPos2i(0, 0);
    glDrawPixels(image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    // The cursor: a bar as wide as the overlay's scale before the character it stands
    // at, as high as the line.
    glEnable(GL_SCISSOR_TEST);
    const int at = emptyWidth / 2 + textAdvance(shown.beforeCursor, font);
    fill(at, padding, std::max(1, static_cast<int>(std::lround(overlayScale()))), lineHeight, readoutInk);
    glPopClientAttrib();
    glPopAttrib();
}
