// The difference view's legend laid out in DejaVu Sans at the text sizes 1 to 4 (the
// overlay's scale of each) in windows of the sizes a lecture uses: the title, the mark
// for 32/255 or more above the bar, and labels whose boxes never meet, fewer of them
// as the text grows where the window is low.
#include "core/text/difference_legend.h"
#include "fonts/font_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool overlap(const PixelBox& a, const PixelBox& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const PixelBox& box, int width, int height)
{
    return box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height;
}

TEST(DifferenceLegend, ATitleAMarkAndLabelsThatNeverMeetAtAnySize)
{
    std::string file;
    ASSERT_TRUE(systemFonts.find(readoutFamily, file));
    const struct {
        int width, height;
    } windows[] = {{500, 500}, {1280, 720}, {1920, 1080}, {500, 260}};
    for (const auto& w : windows) {
        std::size_t lastLabels = 5;
        for (int size = 1; size <= 4; ++size) {
            SCOPED_TRACE(std::to_string(w.width) + " by " + std::to_string(w.height) + ", text size " +
                         std::to_string(size));
            ReadoutFont font;
            Failure failure;
            // 8 points at 96 dots an inch, times the text size.
            ASSERT_TRUE(findReadoutFont(systemFonts, 8 * 96 / 72.0 * size, font, failure));
            const DifferenceLegend legend = differenceLegend(w.width, w.height, size, font);
            if (!legend.shown) {
                // Only where the window is too small for its letters.
                EXPECT_TRUE(size >= 3 && (w.width == 500 || w.height == 260));
                continue;
            }
            std::string title;
            for (const LegendText& line : legend.title) title += (title.empty() ? "" : " ") + line.text;
            EXPECT_EQ(title, "OpenGL - equation, /255, x8");
            // The bar 14 wide and 10 in from the window's right, times the scale; the
            // mark over it, as wide, below the title.
            EXPECT_EQ(legend.bar.width, 14 * size);
            EXPECT_EQ(legend.bar.x + legend.bar.width, w.width - 10 * size);
            EXPECT_EQ(legend.mark.x, legend.bar.x);
            EXPECT_EQ(legend.mark.width, legend.bar.width);
            EXPECT_GT(legend.mark.y, legend.bar.y + legend.bar.height - 1);
            EXPECT_LT(legend.mark.y + legend.mark.height, legend.title.back().box.y);
            ASSERT_GE(legend.labels.size(), 2u);
            ASSERT_EQ(legend.values.size(), legend.labels.size());
            EXPECT_EQ(legend.values.front(), 0);
            EXPECT_EQ(legend.values.back(), 32);
            EXPECT_EQ(legend.labels.front().text, "0");
            EXPECT_EQ(legend.labels.back().text, "32 or more");
            EXPECT_LE(legend.labels.size(), lastLabels);
            lastLabels = legend.labels.size();
            std::vector<PixelBox> boxes = {legend.bar, legend.mark};
            for (const LegendText& t : legend.title) boxes.push_back(t.box);
            for (const LegendText& t : legend.labels) boxes.push_back(t.box);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(inside(boxes[i], w.width, w.height)) << "box " << i;
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(overlap(boxes[i], boxes[j])) << "boxes " << i << " and " << j;
            }
            // Each label's box as high as the font's letters, a quarter of a line
            // from the next.
            for (std::size_t i = 1; i < legend.labels.size(); ++i) {
                const PixelBox &below = legend.labels[i - 1].box, &above = legend.labels[i].box;
                EXPECT_EQ(above.height, font.ascent + font.descent);
                EXPECT_GE(above.y - (below.y + below.height), font.lineHeight / 4);
            }
        }
    }
    // Every label at size 1; fewer at size 4 in a window of 500 by 500, at size 2 in
    // one of 500 by 260.
    const auto labels = [](int width, int height, int size) {
        ReadoutFont font;
        Failure failure;
        EXPECT_TRUE(findReadoutFont(systemFonts, 8 * 96 / 72.0 * size, font, failure));
        return differenceLegend(width, height, size, font).labels.size();
    };
    EXPECT_EQ(labels(500, 500, 1), 5u);
    EXPECT_LT(labels(500, 500, 4), 5u);
    EXPECT_EQ(labels(500, 260, 1), 5u);
    EXPECT_LT(labels(500, 260, 2), 5u);
}

}  // namespace
