// The readout: its box and text set into one image, drawn from one texture that is
// uploaded only when the text changes, so that a frame with the readout costs little
// more than one without.
#include "readout_draw.h"
#include "core/text/text_image.h"

#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "gl/capture.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void* const toolkitFont = GLUT_BITMAP_HELVETICA_12;

ReadoutFont font;
bool fontTaken = false;

GLuint texture = 0;
std::vector<std::string> uploadedLines;
int textureWidth = 0, textureHeight = 0;

// Sets the lines into the texture, made the first time.
void upload(const std::vector<std::string>& lines)
{
    ReadoutImage image;
    setReadout(lines, font, image);
    if (texture == 0) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.rgb.data());
    textureWidth = image.width;
    textureHeight = image.height;
    uploadedLines = lines;
}

// Both matrices set for drawing in window pixels, the origin at the lower left; the
// caller's are kept on the stacks until popWindowCoordinates.
void pushWindowCoordinates(const GLint viewport[4])
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, viewport[2], 0, viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void popWindowCoordinates()
{
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

// Each character drawn by the toolkit in white on black at the window's lower left
// corner and its cell read back.
bool takeFont()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    int widest = 0;
    for (int i = 0; i < glyphCount; ++i) {
        font.advance[i] = glutBitmapWidth(toolkitFont, firstGlyph + i);
        widest = std::max(widest, font.advance[i]);
    }
    // A cell with room for the parts of a glyph that reach beyond its advance and
    // below the baseline.
    const int left = 3, baseline = 5;
    const int cellWidth = widest + 2 * left, cellHeight = glutBitmapHeight(toolkitFont) + baseline;
    if (viewport[2] < cellWidth || viewport[3] < cellHeight) return false;
    std::vector<unsigned char> cell(std::size_t(cellWidth) * cellHeight);
    font.pixels.clear();

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    packRowsTightly();
    glReadBuffer(GL_BACK);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    pushWindowCoordinates(viewport);
    for (int i = 0; i < glyphCount; ++i) {
        glColor3f(0, 0, 0);
        glRecti(0, 0, cellWidth, cellHeight);
        glColor3f(1, 1, 1);
        glRasterPos2i(left, baseline);
        glutBitmapCharacter(toolkitFont, firstGlyph + i);
        glReadPixels(0, 0, cellWidth, cellHeight, GL_RED, GL_UNSIGNED_BYTE, cell.data());
        font.start[i] = static_cast<int>(font.pixels.size());
        for (int row = 0; row < cellHeight; ++row)
            for (int column = 0; column < cellWidth; ++column)
                if (cell[std::size_t(row) * cellWidth + column] > 127)
                    font.pixels.push_back({column - left, row - baseline});
    }
    font.start[glyphCount] = static_cast<int>(font.pixels.size());
    popWindowCoordinates();
    glPopClientAttrib();
    glPopAttrib();
    return true;
}

}  // namespace

bool readoutFontReady()
{
    if (!fontTaken) fontTaken = takeFont();
    return fontTaken;
}

const ReadoutFont& readoutFont() { return font; }

ReadoutLayout readoutLayout()
{
    if (!fontTaken) return {};
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return layOutReadout(readoutLines(), font, viewport[2], viewport[3], viewer.pinned);
}

void drawReadout()
{
    if (!fontTaken) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const ReadoutLayout layout = readoutLayout();
    const std::vector<std::string>& lines = layout.lines;
    const PixelBox& box = layout.box;  // the texture's size, set from the same lines
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    if (texture == 0 || lines != uploadedLines)
        upload(lines);
    else
        glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    pushWindowCoordinates(viewport);
    // Texel edges on pixel edges: each texel lands on one pixel.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(box.x, box.y);
    glTexCoord2f(1, 0);
    glVertex2i(box.x + textureWidth, box.y);
    glTexCoord2f(1, 1);
    glVertex2i(box.x + textureWidth, box.y + textureHeight);
    glTexCoord2f(0, 1);
    glVertex2i(box.x, box.y + textureHeight);
    glEnd();
    popWindowCoordinates();
    glPopClientAttrib();
    glPopAttrib();
}
