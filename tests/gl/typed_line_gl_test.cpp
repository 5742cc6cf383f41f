// The typed line in a real context: a bar across the bottom of the window while it is
// open, with the readout hidden, the picture exactly as before once it closes, the
// readout in a bottom corner standing above it, its cursor where the cursor stands, and
// the OpenGL state left as it found it.
#include "gl_window.h"

#include "core/model/run.h"
#include "core/model/typed_line.h"
#include "core/text/text_image.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/typed_line_draw.h"

#include <GL/gl.h>

#include <cstring>
#include <set>

namespace {

using TypedLineGlTest = GlTest;

// The rows (from the bottom) and the columns in which two frames differ.
struct Differences {
    std::set<int> rows, columns;
};

Differences differences(const Frame& a, const Frame& b)
{
    Differences d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (std::size_t(y) * a.width + x) * 3;
            if (std::memcmp(&a.rgb[i], &b.rgb[i], 3) == 0) continue;
            d.rows.insert(y);
            d.columns.insert(x);
        }
    return d;
}

void openWith(const std::string& text)
{
    TypedLine& line = viewerRun.typedLine;
    openTypedLine(line);
    for (char c : text) editTypedLine(line, LineEdit::insert, c);
}

TEST_F(TypedLineGlTest, ABarAcrossTheBottomWhileOpenAndThePictureBackOnceClosed)
{
    ASSERT_EQ(viewer.readout, ReadoutMode::hidden);
    drawFrame();
    const Frame plain = readBackBuffer();
    openWith("light spot cutoff: 20");
    drawFrame();
    const Frame open = readBackBuffer();
    const Differences d = differences(plain, open);
    ASSERT_FALSE(d.rows.empty()) << "no line drawn";
    // From the bottom row up, every row, to no more than a tenth of the window.
    EXPECT_EQ(*d.rows.begin(), 0);
    EXPECT_EQ(static_cast<int>(d.rows.size()), *d.rows.rbegin() + 1);
    EXPECT_LT(*d.rows.rbegin(), plain.height / 10);
    // The box's colour at both ends of the bar.
    for (int x : {0, plain.width - 1}) EXPECT_TRUE(probe(open, x, 1, {26 / 255.0, 26 / 255.0, 31 / 255.0}, 0.002));

    // A note stands above the line, higher than the line alone reaches.
    viewerRun.typedLine.note = "material shininess 2000 is outside 1 to 1000";
    drawFrame();
    const Differences withNote = differences(plain, readBackBuffer());
    EXPECT_GT(*withNote.rows.rbegin(), *d.rows.rbegin());

    closeTypedLine(viewerRun.typedLine);
    drawFrame();
    EXPECT_TRUE(readBackBuffer().rgb == plain.rgb);
}

// With the line open (a note above it, two rows of text), the readout in a bottom
// corner stands whole above the bar: the rows it changes, against the same frame with
// the readout hidden, start 4 pixels (its margin) above the bar's top row and are as
// many as with the line closed, where they start 4 above the window's bottom; F3 finds
// the readout at its new lowest row.
TEST_F(TypedLineGlTest, TheReadoutInABottomCornerStandsAboveTheBar)
{
    const auto rowsOfReadout = [](const Frame& hidden) {
        viewer.readout = ReadoutMode::shown;
        drawFrame();
        const Differences d = differences(hidden, readBackBuffer());
        viewer.readout = ReadoutMode::hidden;
        return d;
    };
    drawFrame();
    const Frame closed = readBackBuffer();
    openWith("light spot cutoff: 20");
    viewerRun.typedLine.note = "material shininess 2000 is outside 1 to 1000";
    drawFrame();
    const Frame open = readBackBuffer();
    const Differences bar = differences(closed, open);
    ASSERT_FALSE(bar.rows.empty());
    const int barTop = *bar.rows.rbegin();
    EXPECT_GT(barTop, 20);  // two rows of text
    for (ReadoutCorner corner : {ReadoutCorner::bottomLeft, ReadoutCorner::bottomRight}) {
        SCOPED_TRACE(corner == ReadoutCorner::bottomLeft ? "bottom left" : "bottom right");
        viewer.readoutCorner = corner;
        const Differences above = rowsOfReadout(open);
        closeTypedLine(viewerRun.typedLine);
        const Differences alone = rowsOfReadout(closed);
        ASSERT_FALSE(above.rows.empty());
        ASSERT_FALSE(alone.rows.empty());
        EXPECT_EQ(*alone.rows.begin(), 4);
        EXPECT_EQ(*above.rows.begin(), barTop + 1 + 4);
        EXPECT_EQ(above.rows.size(), alone.rows.size());
        EXPECT_EQ(*above.rows.rbegin() - *above.rows.begin(), *alone.rows.rbegin() - *alone.rows.begin());
        EXPECT_EQ(above.columns, alone.columns);

        openWith("light spot cutoff: 20");
        viewerRun.typedLine.note = "material shininess 2000 is outside 1 to 1000";
        viewer.readout = ReadoutMode::shown;
        PixelTerms t;
        const int x = (*above.columns.begin() + *above.columns.rbegin()) / 2, row = barTop + 1 + 4;
        ASSERT_TRUE(explainPixel(x, 500 - 1 - row, t));
        EXPECT_EQ(t.surface, Surface::readout);
        ASSERT_TRUE(explainPixel(x, 500 - 1 - (row - 1), t));
        EXPECT_NE(t.surface, Surface::readout);
        viewer.readout = ReadoutMode::hidden;
    }
    closeTypedLine(viewerRun.typedLine);
}

// Home and End move the cursor's one column and nothing else.
TEST_F(TypedLineGlTest, TheCursorIsOneColumnWhereItStands)
{
    openWith("view: split");
    drawFrame();
    const Frame atEnd = readBackBuffer();
    editTypedLine(viewerRun.typedLine, LineEdit::home);
    drawFrame();
    const Differences d = differences(atEnd, readBackBuffer());
    ASSERT_EQ(d.columns.size(), 2u);
    // The cursor at the start stands left of where it stands at the end of the text.
    EXPECT_LT(*d.columns.begin() + 30, *d.columns.rbegin());
}

TEST_F(TypedLineGlTest, TheOpenGLStateIsLeftAsItWas)
{
    drawFrame();
    openWith("material diffuse: 0.2, 0.4, 1");
    viewerRun.typedLine.note = "a note";
    GLfloat clear[4], colour[4];
    GLint scissor[4], alignment;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    drawTypedLine();
    GLfloat f[4];
    GLint i[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, f);
    EXPECT_EQ(std::memcmp(f, clear, sizeof clear), 0);
    glGetFloatv(GL_CURRENT_COLOR, f);
    EXPECT_EQ(std::memcmp(f, colour, sizeof colour), 0);
    glGetIntegerv(GL_SCISSOR_BOX, i);
    EXPECT_EQ(std::memcmp(i, scissor, sizeof scissor), 0);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, i);
    EXPECT_EQ(i[0], alignment);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    closeTypedLine(viewerRun.typedLine);
}

}  // namespace
