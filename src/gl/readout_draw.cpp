// The readout and F3's panel: each box and its text set into one image, drawn from one
// texture that is uploaded only when the text or the font changes, so that a frame
// with the readout costs little more than one without.
#include "readout_draw.h"
#include "core/text/text_image.h"

#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "core/model/state.h"
#include "files/failure.h"
#include "fonts/font_source.h"
#include "fonts/screen_resolution.h"
#include "gl/capture.h"
#include "gl/frame.h"
#include "gl/kept_image.h"
#include "gl/press_target.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <GL/glx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The toolkit's font where no other is found, in one size: its lines 15 pixels apart,
// its pixels made larger at the larger text sizes and picture scales.
void* const toolkitFont = GLUT_BITMAP_HELVETICA_12;

// A font made for one text size, kept while its size holds (the picture's scale and
// the screen's resolution come into it too), and told apart from every other font
// made by its number, for what was set in it.
struct MadeFont {
    double size = 0;  // pixels an em, or the bitmap font's factor; 0 while none is made
    int number = 0;
    ReadoutFont font;
};
// By text size: the whole sizes 1 to 4, and the projector's and the whole sizes below
// it, which change with the window's height and so are let go when many are kept.
std::map<double, MadeFont> made;
constexpr std::size_t fontsKept = 12;
int fontsMade = 0;
const ReadoutFont noFont;
bool useBitmap = false;  // no font was found: the toolkit's stands in for the rest of the run
ReadoutFont bitmapFont;  // the toolkit's, taken once
bool bitmapTaken = false;
double dpi = 0;  // the screen's, read once

// A box's text set into a texture, uploaded again only when the text or its font
// changes.
struct TextTexture {
    GLuint id = 0;
    std::vector<std::string> lines;
    int font = 0;  // the MadeFont's number
    int width = 0, height = 0;
};
TextTexture readoutTexture, panelTexture;

// Sets the lines into the texture, made the first time.
void upload(TextTexture& texture, const std::vector<std::string>& lines, const MadeFont& font)
{
    ReadoutImage image;
    setReadout(lines, font.font, image);
    if (texture.id == 0) glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    unpackRowsTightly();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.rgb.data());
    texture.width = image.width;
    texture.height = image.height;
    texture.lines = lines;
    texture.font = font.number;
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
bool takeFont(ReadoutFont& taken)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    int widest = 0;
    for (int i = 0; i < glyphCount; ++i) widest = std::max(widest, glutBitmapWidth(toolkitFont, firstGlyph + i));
    // A cell with room for the parts of a glyph that reach beyond its advance and
    // below the baseline.
    const int left = 3, baseline = 5;
    const int cellWidth = widest + 2 * left, cellHeight = glutBitmapHeight(toolkitFont) + baseline;
    if (viewport[2] < cellWidth || viewport[3] < cellHeight) return false;
    std::vector<unsigned char> cell(std::size_t(cellWidth) * cellHeight);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    packRowsTightly();
    glReadBuffer(GL_BACK);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_2D);
    pushWindowCoordinates(viewport);
    // The toolkit's line is 15 pixels, 3 of them below the baseline.
    taken.lineHeight = glutBitmapHeight(toolkitFont);
    taken.descent = 3;
    taken.ascent = taken.lineHeight - taken.descent;
    for (int i = 0; i < glyphCount; ++i) {
        glColor3f(0, 0, 0);
        glRecti(0, 0, cellWidth, cellHeight);
        glColor3f(1, 1, 1);
        glRasterPos2i(left, baseline);
        glutBitmapCharacter(toolkitFont, firstGlyph + i);
        glReadPixels(0, 0, cellWidth, cellHeight, GL_RED, GL_UNSIGNED_BYTE, cell.data());
        // The glyph is the whole cell, its top row first, each pixel set or not.
        Glyph& g = taken.glyphs[i];
        g.advance = glutBitmapWidth(toolkitFont, firstGlyph + i);
        g.width = cellWidth;
        g.height = cellHeight;
        g.left = -left;
        g.top = cellHeight - baseline;
        g.coverage.resize(std::size_t(cellWidth) * cellHeight);
        for (int row = 0; row < cellHeight; ++row)
            for (int column = 0; column < cellWidth; ++column)
                g.coverage[std::size_t(cellHeight - 1 - row) * cellWidth + column] =
                    cell[std::size_t(row) * cellWidth + column] > 127 ? 255 : 0;
    }
    popWindowCoordinates();
    glPopClientAttrib();
    glPopAttrib();
    return true;
}

// The screen's dots an inch, from the display of the current context; a resolution
// outside the bounds taken says so once, as this is asked once a run.
double screenResolution()
{
    Display* display = glXGetCurrentDisplay();
    if (!display) return 96;
    const int screen = DefaultScreen(display);
    Failure outside;
    const double resolution = screenDpi(XResourceManagerString(display), DisplayHeight(display, screen),
                                        DisplayHeightMM(display, screen), outside);
    if (!outside.message.empty()) printFailure(outside);
    return resolution;
}

double dotsPerInch()
{
    if (dpi == 0) dpi = screenResolution();
    return dpi;
}

// The text's size at a text size: the points on the screen's resolution, times the
// text size and the picture's scale.
double pixelsPerEm(double textSize) { return readoutPoints * dotsPerInch() / 72 * textSize * viewerRun.drawScale; }

// The font at the size that the text size and the picture's scale ask for now, made
// again where that changed; null while there is none (the toolkit's font is taken, a
// drawing, by readoutFontReady alone).
const MadeFont* fontFor(double textSize)
{
    textSize = std::max(textSize, double(textSizeMin));
    if (made.size() >= fontsKept && made.count(textSize) == 0)
        for (auto i = made.begin(); i != made.end();)
            i = i->first == std::floor(i->first) && i->first <= textSizeMax ? std::next(i) : made.erase(i);
    MadeFont& m = made[textSize];
    if (!useBitmap) {
        const double size = pixelsPerEm(textSize);
        if (size == m.size) return &m;
        Failure failure;
        ReadoutFont found;
        if (findReadoutFont(systemFonts, size, found, failure)) {
            m = {size, ++fontsMade, std::move(found)};
            return &m;
        }
        printFailure(failure);
        useBitmap = true;
        for (auto& each : made) each.second = {};
    }
    if (!bitmapTaken) return nullptr;
    const int factor = std::max(1, static_cast<int>(std::lround(textSize * viewerRun.drawScale)));
    if (factor != m.size) m = {double(factor), ++fontsMade, magnifiedFont(bitmapFont, factor)};
    return &m;
}

// The window's height over 30, which the projector's capitals reach: the size for it
// from the capitals at the size 1, a quarter larger while the font's hinting leaves
// them short. Kept for the window's height and the size 1's font.
double projectorSize(int windowHeight)
{
    static int keptHeight = -1, keptFont = 0;
    static double kept = 1;
    const MadeFont* one = fontFor(textSizeMin);
    if (!one) return textSizeMin;
    if (windowHeight == keptHeight && one->number == keptFont) return kept;
    double size = projectorTextSize(windowHeight, capitalHeight(one->font));
    for (int tries = 0; tries < 8; ++tries) {
        const MadeFont* m = fontFor(size);
        if (!m || capitalHeight(m->font) * 30 >= windowHeight) break;
        size += 0.25;
    }
    keptHeight = windowHeight;
    keptFont = fontFor(textSizeMin)->number;
    kept = size;
    return size;
}

// The window's height, also while a picture of the side-by-side view is drawn.
GLint viewportHeight()
{
    GLint viewport[4];
    windowViewport(viewport);
    return viewport[3];
}

// The size asked for: the projector's for this window, or the state's.
double askedTextSize()
{
    if (!viewer.textForProjector) return viewer.textSize;
    viewerRun.projectorTextSize = projectorSize(viewportHeight());
    return viewerRun.projectorTextSize;
}

// What a layout was made from, the typed line's rows among it.
struct LaidOutFrom {
    ReadoutRequest request;
    bool typing = false;
    std::string text, note;
    std::size_t cursor = 0;
    int fonts = -1;  // fontsMade then
};

bool laidOutFrom(const LaidOutFrom& from, const ReadoutRequest& r)
{
    const ReadoutRequest& a = from.request;
    const TypedLine* t = r.typedLine;
    return from.fonts == fontsMade && a.lines == r.lines && a.panel == r.panel && a.bars == r.bars &&
           a.corner == r.corner && a.textSize == r.textSize && a.projector == r.projector &&
           a.windowWidth == r.windowWidth && a.windowHeight == r.windowHeight &&
           a.bottomReserved == r.bottomReserved && a.scale == r.scale && from.typing == (t != nullptr) &&
           (!t || (from.text == t->text && from.cursor == t->cursor && from.note == t->note));
}

// The shown size: the readout's after its fitting, or the size asked for while the
// readout is hidden.
double shownTextSize()
{
    return viewer.readout == ReadoutMode::hidden ? askedTextSize() : readoutLayout().textSize;
}

}  // namespace

bool readoutFontReady()
{
    if (!fontFor(viewer.textSize) && useBitmap && !bitmapTaken) bitmapTaken = takeFont(bitmapFont);
    return fontFor(viewer.textSize) != nullptr;
}

double screenScale()
{
    return std::max(0.25, std::round(dotsPerInch() / screenDpiAtScaleOne * 4) / 4) * viewerRun.drawScale;
}

double overlayScale() { return shownTextSize() * screenScale(); }

const ReadoutFont& readoutFont() { return readoutFontAt(shownTextSize()); }

const ReadoutFont& readoutFontAt(double textSize)
{
    const MadeFont* m = fontFor(textSize);
    return m ? m->font : noFont;
}

ReadoutLayout readoutLayout()
{
    static LaidOutFrom kept;
    static ReadoutLayout keptLayout;
    if (!fontFor(textSizeMin)) return {};
    GLint viewport[4];
    windowViewport(viewport);
    ReadoutRequest request;
    request.lines = readoutLines();
    request.bars = viewer.pinned;
    // The full account instead of the card, where it is asked for.
    if (request.bars && viewer.fullAccount) {
        request.panel = viewerRun.panelLines;
        request.panelPage = viewerRun.accountPage;
    }
    request.corner = viewer.readoutCorner;
    request.textSize = askedTextSize();
    request.projector = viewer.textForProjector != 0;
    request.windowWidth = viewport[2];
    request.windowHeight = viewport[3];
    if (viewerRun.typedLine.open) request.typedLine = &viewerRun.typedLine;
    request.scale = screenScale();
    // The layout is asked for several times a frame: laid out again only when what it
    // is laid out from, or a font, changed.
    if (!laidOutFrom(kept, request)) {
        keptLayout = layOutReadout(request, readoutFontAt);
        kept.request = request;
        kept.request.typedLine = nullptr;
        kept.typing = request.typedLine != nullptr;
        if (kept.typing) {
            kept.text = request.typedLine->text;
            kept.note = request.typedLine->note;
            kept.cursor = request.typedLine->cursor;
        }
        kept.fonts = fontsMade;
    }
    return keptLayout;
}

void drawTextHere(const std::string& text, const unsigned char colour[3])
{
    struct Set {
        int font;
        TextCoverage coverage;
        std::vector<unsigned char> rgba;
        KeptImage image;
    };
    static std::map<std::string, Set> kept;  // each text set once a font
    const MadeFont* m = fontFor(shownTextSize());
    if (!m) return;
    const ReadoutFont& f = m->font;
    // A few labels and letters are kept; a text that changes all the time is not.
    if (kept.size() > 256) {
        for (auto& each : kept) forgetKeptImage(each.second.image);
        kept.clear();
    }
    Set& set = kept[text];
    if (set.rgba.empty() || set.font != m->number) {
        set.font = m->number;
        setTextLine(text, f, set.coverage);
        set.rgba.resize(set.coverage.coverage.size() * 4);
    }
    // The colour may change from one call to the next; the coverage does not.
    for (std::size_t i = 0; i < set.coverage.coverage.size(); ++i) {
        std::copy(colour, colour + 3, &set.rgba[i * 4]);
        set.rgba[i * 4 + 3] = set.coverage.coverage[i];
    }
    const TextCoverage& c = set.coverage;
    if (c.width == 0 || c.height == 0) return;
    GLint valid = 0;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid) return;
    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // From the pen on the baseline to the image's lower left corner, at the first
    // pixel whose centre the image covers.
    const int x = static_cast<int>(std::ceil(raster[0] - c.pen - 0.5f));
    const int y = static_cast<int>(std::ceil(raster[1] - f.descent - 0.5f));
    drawKeptImage(set.image, set.rgba.data(), c.width, c.height, true, x, y);
    glPopAttrib();
}

namespace {

// The lines in the box, from the texture, set again where they changed.
void drawText(TextTexture& texture, const std::vector<std::string>& lines, const MadeFont& font,
              const PixelBox& box)
{
    if (texture.id == 0 || lines != texture.lines || font.number != texture.font)
        upload(texture, lines, font);
    else
        glBindTexture(GL_TEXTURE_2D, texture.id);
    // Texel edges on pixel edges: each texel lands on one pixel.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(box.x, box.y);
    glTexCoord2f(1, 0);
    glVertex2i(box.x + texture.width, box.y);
    glTexCoord2f(1, 1);
    glVertex2i(box.x + texture.width, box.y + texture.height);
    glTexCoord2f(0, 1);
    glVertex2i(box.x, box.y + texture.height);
    glEnd();
}

}  // namespace

void drawReadout()
{
    if (!fontFor(viewer.textSize)) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const ReadoutLayout layout = readoutLayout();
    const MadeFont* font = fontFor(layout.textSize);
    if (!font) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    pushWindowCoordinates(viewport);
    if (!layout.lines.empty()) drawText(readoutTexture, layout.lines, *font, layout.box);
    if (!layout.panel.empty()) drawText(panelTexture, layout.panel, *font, layout.panelBox);
    popWindowCoordinates();
    glPopClientAttrib();
    glPopAttrib();
    drawPressedValue();
}
