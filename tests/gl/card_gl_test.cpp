// F3's card as a real context draws it at 1280 by 720: near the pinned point, over
// none of the pixels that the point and its vectors take, its text at the readout's
// size, and F3 over it naming the readout.
#include "gl_window.h"

#include "core/explain/pixel_terms.h"
#include "core/model/run.h"
#include "gl/card_draw.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"

#include <GL/freeglut.h>

#include <cstring>

namespace {

using CardGlTest = GlTest;

bool same(const Frame& a, const Frame& b, int x, int y)
{
    return std::memcmp(&a.rgb[(std::size_t(y) * a.width + x) * 3], &b.rgb[(std::size_t(y) * b.width + x) * 3], 3) ==
           0;
}

void resize(int width, int height)
{
    glutReshapeWindow(width, height);
    for (int i = 0; i < 200 && (glutGet(GLUT_WINDOW_WIDTH) != width || glutGet(GLUT_WINDOW_HEIGHT) != height); ++i)
        glutMainLoopEvent();
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), width);
    ASSERT_EQ(glutGet(GLUT_WINDOW_HEIGHT), height);
    // Mesa takes the drawable's new size at a swap.
    glutSwapBuffers();
    setProjection(width, height);
}

// The frame with the card, and without it (no account kept): they differ inside the
// card's box alone, and there, no pixel is one that the point, its vectors or their
// letters change in the scene (the scene pass has neither them nor the readout). The
// card's last row, the third vertex's factors, is digits alone, as high as capitals:
// 8 pixels of ink at least at text size 1, as the readout's.
TEST_F(CardGlTest, TheCardStandsClearOfThePointAndItsVectors)
{
    ASSERT_NO_FATAL_FAILURE(resize(1280, 720));
    viewer.readout = ReadoutMode::shown;
    drawFrame();
    PixelTerms t;
    ASSERT_TRUE(explainPixel(640, 360, t));
    ASSERT_EQ(t.surface, Surface::frontSphere);
    pinExplained(t);
    drawFrame();
    const Frame withCard = readBackBuffer();
    const CardLayout card = pixelCardLayout();
    ASSERT_GT(card.box.width, 100);
    ASSERT_GT(card.box.height, 50);
    EXPECT_EQ(card.textSize, 1);
    const ReadoutLayout readout = readoutLayout();
    drawFrame(FramePass::scene);
    const Frame scene = readBackBuffer();
    const std::vector<std::string> account = viewerRun.panelLines;
    viewerRun.panelLines.clear();
    EXPECT_EQ(pixelCardLayout().box.width, 0);
    drawFrame();
    const Frame without = readBackBuffer();
    viewerRun.panelLines = account;

    int changed = 0, vectors = 0, covered = 0, outside = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const bool inCard = inBox(card.box, x, y);
            if (!same(withCard, without, x, y)) {
                ++changed;
                outside += !inCard;
            }
            const bool readoutPart = inBox(readout.box, x, y) || inBox(readout.bars, x, y);
            if (!readoutPart && !same(without, scene, x, y)) {
                ++vectors;
                covered += inCard;
            }
        }
    EXPECT_GT(changed, card.box.width * card.box.height / 2);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(vectors, 300) << "no vectors drawn";
    EXPECT_EQ(covered, 0);

    // The last row of ink from the card's bottom, bright as the text is.
    int bottom = -1, top = -1;
    for (int y = card.box.y; y < card.box.y + card.box.height && (top < 0 || top == y - 1); ++y) {
        bool ink = false;
        for (int x = card.box.x; x < card.box.x + card.box.width && !ink; ++x)
            ink = withCard.at(x, y)[0] > 0.5 && withCard.at(x, y)[1] > 0.5 && withCard.at(x, y)[2] > 0.5;
        if (ink && bottom < 0) bottom = y;
        if (ink) top = y;
    }
    ASSERT_GE(bottom, 0) << "no text in the card";
    EXPECT_GE(top - bottom + 1, 8);

    // F3 over the card names the readout and keeps the pin.
    PixelTerms over;
    ASSERT_TRUE(explainPixel(card.box.x + card.box.width / 2, 719 - (card.box.y + card.box.height / 2), over));
    EXPECT_EQ(over.surface, Surface::readout);
    unpin(viewer);
    viewerRun.panelLines.clear();
    viewer.readout = ReadoutMode::hidden;
    ASSERT_NO_FATAL_FAILURE(resize(500, 500));
}

}  // namespace
