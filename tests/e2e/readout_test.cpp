// The Readout menu through real clicks on the real program: shown, hidden and compact,
// the four corners, larger and smaller text, each undone with Ctrl+z; F3's account in
// a panel beside the readout where the full account is asked for, a row of text for
// each line F3 printed, and the panel giving way in a smaller window. Checked through
// the window's pixels and F3's standard output.
#include "scene_geometry.h"
#include "viewer_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ReadoutTest = ViewerTest;

// The readout's box and the panel's, in their own dark colour.
bool isBox(Rgb c) { return c.r == 26 && c.g == 26 && c.b == 31; }
bool isInk(Rgb c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// A rectangle of the window's pixels, rows from the top; empty when nothing matched.
struct Area {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left; }
};

// The smallest rectangle that holds every pixel of the box's colour in the columns
// from..to (exclusive) of the window.
Area boxArea(const RgbImage& image, int from = 0, int to = -1)
{
    if (to < 0) to = image.width;
    Area a;
    a.left = image.width;
    a.top = image.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = from; x < to; ++x)
            if (isBox(pixelAt(image, x, y))) {
                a.left = std::min(a.left, x);
                a.right = std::max(a.right, x);
                a.top = std::min(a.top, y);
                a.bottom = std::max(a.bottom, y);
            }
    if (a.right < 0) a = Area{};
    return a;
}

// The rows of text in an area: from the highest to the lowest row that holds ink.
int inkHeight(const RgbImage& image, const Area& a)
{
    int top = a.bottom + 1, bottom = a.top - 1;
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x)
            if (isInk(pixelAt(image, x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom - top + 1;
}

std::string describe(const Area& a)
{
    return std::to_string(a.left) + ", " + std::to_string(a.top) + " to " + std::to_string(a.right) + ", " +
           std::to_string(a.bottom);
}

// Points the pointer at (wx, wy), presses F3 and reads its account.
std::vector<std::string> explain(XSession& x, XWindow window, Program& program, int wx, int wy)
{
    movePointer(x, window, wx, wy);
    std::vector<std::string> lines;
    EXPECT_TRUE(tapKey(x, window, XK_F3));
    EXPECT_TRUE(readReport(program, lines)) << "no account of the pixel";
    return lines;
}

// The line height of a box of one line of text: the line and its padding above and
// below, two fifths of a line each; 0 where no line height gives that box.
int lineOfOneLine(int boxHeight)
{
    for (int line = 1; line < boxHeight; ++line)
        if (line + 2 * ((2 * line + 2) / 5) == boxHeight) return line;
    return 0;
}

int padding(int line) { return (2 * line + 2) / 5; }

// F3's panel beside the readout in the lower left corner, found along the row 5 pixels
// above the bottom edge, in the boxes' lower padding: the readout's box from the left
// margin, the picture for 2 pixels, then the panel, whose height its left padding
// column shows. (The vectors' letters, edged in the box's colour, lie elsewhere.)
// readoutEnd is the first column right of the readout's box.
Area panelBesideReadout(const RgbImage& shown, int& readoutEnd)
{
    const int row = shown.height - 6;
    readoutEnd = 4;
    while (readoutEnd < shown.width && isBox(pixelAt(shown, readoutEnd, row))) ++readoutEnd;
    Area panel;
    panel.left = readoutEnd + 2;
    panel.bottom = shown.height - 1 - 4;
    panel.right = panel.left;
    while (panel.right + 1 < shown.width && isBox(pixelAt(shown, panel.right + 1, row))) ++panel.right;
    panel.top = panel.bottom;
    while (panel.top > 0 && isBox(pixelAt(shown, panel.left + 1, panel.top - 1))) --panel.top;
    return panel;
}

// The rows of text in a box: runs of rows that hold a pixel off the box's colour (ink,
// whole or blended into the box), parted by rows of the box's colour alone, each with
// the columns its ink spans.
std::vector<Area> textRows(const RgbImage& image, const Area& box)
{
    std::vector<Area> rows;
    bool inRow = false;
    for (int y = box.top; y <= box.bottom; ++y) {
        int left = box.right + 1, right = box.left - 1;
        for (int x = box.left; x <= box.right; ++x)
            if (!isBox(pixelAt(image, x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right < left) {
            inRow = false;
            continue;
        }
        if (!inRow) rows.push_back({left, y, right, y});
        inRow = true;
        Area& r = rows.back();
        r.left = std::min(r.left, left);
        r.right = std::max(r.right, right);
        r.bottom = y;
    }
    return rows;
}

// Where a row's ink ends, from the box's left edge: every line starts at the same
// column, so a longer text reaches further.
int inkEnd(const Area& row, const Area& box) { return row.right - box.left; }

// Whether one text is clearly longer than another: by a third at least, more than
// the widths of a proportional font's characters part two texts of one length.
bool clearlyLonger(const std::string& a, const std::string& b) { return 3 * a.size() >= 4 * b.size(); }

// The panel's rows, one for each line printed, each reaching further than every row of
// a line clearly shorter.
void expectRowsOfLines(const std::vector<Area>& rows, const Area& box, const std::vector<std::string>& lines)
{
    ASSERT_EQ(rows.size(), lines.size()) << "rows of text in the panel at " << describe(box);
    int misordered = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = 0; j < lines.size(); ++j)
            if (clearlyLonger(lines[i], lines[j]) && inkEnd(rows[i], box) <= inkEnd(rows[j], box) &&
                ++misordered <= 5)
                ADD_FAILURE() << "row " << i << " (\"" << lines[i] << "\") ends at " << inkEnd(rows[i], box)
                              << ", no further than row " << j << " (\"" << lines[j] << "\") at "
                              << inkEnd(rows[j], box);
    EXPECT_EQ(misordered, 0);
}

// Show, Compact and Hide do what they say, and each undo takes one back: the compact
// readout is its headline alone, one line and its padding above and below it, in the
// lower left corner 4 pixels from the window's edges.
TEST_F(ReadoutTest, ShowCompactAndHideEachUndone)
{
    ASSERT_TRUE(boxArea(frame).empty());
    RgbImage shown, compact, hidden, back;
    chooseFromMenu(menuShowReadout);
    ASSERT_TRUE(waitForRedraw(x, window, shown));
    const Area whole = boxArea(shown);
    ASSERT_FALSE(whole.empty()) << "no readout";
    EXPECT_EQ(whole.left, 4);
    EXPECT_EQ(whole.bottom, shown.height - 1 - 4);

    chooseFromMenu(menuCompactReadout);
    ASSERT_TRUE(waitForRedraw(x, window, compact));
    const Area one = boxArea(compact);
    EXPECT_EQ(one.left, 4);
    EXPECT_EQ(one.bottom, compact.height - 1 - 4);
    const int line = lineOfOneLine(one.height());
    ASSERT_GT(line, 9) << describe(one);
    // The whole readout: more lines of the same height.
    EXPECT_GT(whole.height(), 5 * line + 2 * padding(line));
    EXPECT_EQ((whole.height() - 2 * padding(line)) % line, 0) << describe(whole);

    chooseFromMenu(menuHideReadout);
    ASSERT_TRUE(waitForRedraw(x, window, hidden));
    EXPECT_TRUE(boxArea(hidden).empty());
    EXPECT_EQ(countDifferentPixels(hidden, frame, 0), 0);

    // Ctrl+z: compact, then shown whole, then hidden as at start-up.
    press(XK_z, controlKey);
    ASSERT_TRUE(waitForRedraw(x, window, back));
    EXPECT_EQ(boxArea(back).height(), one.height());
    press(XK_z, controlKey);
    ASSERT_TRUE(waitForRedraw(x, window, back));
    EXPECT_EQ(boxArea(back).height(), whole.height());
    EXPECT_EQ(boxArea(back).left, 4);
    press(XK_z, controlKey);
    ASSERT_TRUE(waitForRedraw(x, window, back));
    EXPECT_EQ(countDifferentPixels(back, frame, 0), 0);
}

// Each corner entry moves the box to its corner, 4 pixels from both edges there, where
// F3 names the readout, and the picture just past its inner edge; the undos bring it
// back corner by corner to the lower left.
TEST_F(ReadoutTest, EachCornerEntryMovesTheBoxThere)
{
    chooseFromMenu(menuShowReadout);
    const struct {
        int value;
        const char* name;
        bool left, top;
    } corners[] = {
        {menuReadoutTopLeft, "top left", true, true},
        {menuReadoutTopRight, "top right", false, true},
        {menuReadoutBottomRight, "bottom right", false, false},
        {menuReadoutBottomLeft, "bottom left", true, false},
    };
    const auto expectCorner = [&](const RgbImage& image, bool left, bool top) {
        const Area a = boxArea(image);
        ASSERT_FALSE(a.empty()) << "no readout";
        EXPECT_EQ(left ? a.left : image.width - 1 - a.right, 4) << describe(a);
        EXPECT_EQ(top ? a.top : image.height - 1 - a.bottom, 4) << describe(a);
        // The box alone: the rest of the window's height is the picture.
        EXPECT_LT(a.height(), image.height / 2);
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(c.name);
        chooseFromMenu(c.value);
        RgbImage image;
        ASSERT_TRUE(waitForRedraw(x, window, image));
        expectCorner(image, c.left, c.top);
        const Area a = boxArea(image);
        const int innerY = c.top ? a.bottom : a.top, pastY = c.top ? a.bottom + 1 : a.top - 1;
        const std::vector<std::string> on = explain(x, window, program, (a.left + a.right) / 2, innerY);
        const std::vector<std::string> past = explain(x, window, program, (a.left + a.right) / 2, pastY);
        ASSERT_GT(on.size(), 2u);
        ASSERT_GT(past.size(), 2u);
        EXPECT_EQ(on[2], "surface: readout");
        EXPECT_NE(past[2], "surface: readout");
    }
    for (int i = 2; i >= 0; --i) {
        SCOPED_TRACE(std::string("undone back to ") + corners[i].name);
        press(XK_z, controlKey);
        RgbImage image;
        ASSERT_TRUE(waitForRedraw(x, window, image));
        expectCorner(image, corners[i].left, corners[i].top);
    }
    press(XK_z, controlKey);
    RgbImage image;
    ASSERT_TRUE(waitForRedraw(x, window, image));
    expectCorner(image, true, false);
}

// A window large enough for F3's panel, and for the compact readout's headlines at
// the text size 4.
class LargeWindowTest : public ReadoutTest {
protected:
    ProgramOptions options() const override
    {
        ProgramOptions o = ReadoutTest::options();
        o.arguments = {"-geometry", "1600x1000+50+50"};
        return o;
    }
};

// Larger Text makes the glyphs taller, up to the size 4 and no further, Smaller Text
// lowers them down to the size 1 and no further, and an undo takes back a step. The
// compact readout's one line shows the text's own height.
TEST_F(LargeWindowTest, LargerAndSmallerTextStopAtTheirEnds)
{
    chooseFromMenu(menuCompactReadout);
    RgbImage image;
    ASSERT_TRUE(waitForRedraw(x, window, image));
    std::vector<int> boxHeights = {boxArea(image).height()}, inkHeights = {inkHeight(image, boxArea(image))};
    ASSERT_GT(lineOfOneLine(boxHeights[0]), 9);
    ASSERT_GT(inkHeights[0], 5);
    for (int size = 2; size <= 4; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        chooseFromMenu(menuLargerText);
        ASSERT_TRUE(waitForRedraw(x, window, image));
        const Area a = boxArea(image);
        EXPECT_EQ(a.left, 4);
        EXPECT_EQ(a.bottom, image.height - 1 - 4);
        boxHeights.push_back(a.height());
        inkHeights.push_back(inkHeight(image, a));
        EXPECT_GT(boxHeights.back(), boxHeights[boxHeights.size() - 2]);
        EXPECT_GT(inkHeights.back(), inkHeights[inkHeights.size() - 2]);
    }
    // At 4 the entry changes nothing, and the headline names the same entry.
    RgbImage largest = image;
    chooseFromMenu(menuLargerText);
    ASSERT_TRUE(waitForRedraw(x, window, image));
    EXPECT_EQ(countDifferentPixels(image, largest, 0), 0);

    // The box's height alone from here on: "Smaller text" has no letter below the
    // baseline.
    chooseFromMenu(menuSmallerText);
    ASSERT_TRUE(waitForRedraw(x, window, image));
    EXPECT_EQ(boxArea(image).height(), boxHeights[2]);
    press(XK_z, controlKey);
    ASSERT_TRUE(waitForRedraw(x, window, image));
    EXPECT_EQ(boxArea(image).height(), boxHeights[3]);
    for (int i = 0; i < 4; ++i) chooseFromMenu(menuSmallerText);
    ASSERT_TRUE(waitForRedraw(x, window, image));
    EXPECT_EQ(boxArea(image).height(), boxHeights[0]);
}

// With a point pinned, the readout shown and the full account asked for, F3's account
// shows in a panel beside the readout, 2 pixels to its right, level with its bottom, a line of the font for each
// line that F3 printed and the font's padding above and below. F3 over the panel names the
// readout and keeps it; over the background it takes the panel away. Readout, panel
// and bars cover half of the window at most: in a window of 700 by 500 the panel gives
// way.
TEST_F(LargeWindowTest, F3sAccountShowsBesideTheReadout)
{
    ASSERT_EQ(frame.width, 1600);
    const std::vector<std::string> account = explain(x, window, program, 800, 500);
    ASSERT_GT(account.size(), 3u);
    ASSERT_EQ(account[2], "surface: front sphere");
    chooseFromMenu(menuShowReadout);
    chooseFromMenu(menuFullAccount);
    RgbImage shown;
    ASSERT_TRUE(waitForRedraw(x, window, shown));
    const int row = shown.height - 6;
    int end = 0;
    const Area panel = panelBesideReadout(shown, end);
    ASSERT_GT(end, 100) << "no readout";
    EXPECT_FALSE(isBox(pixelAt(shown, end + 1, row)));
    ASSERT_TRUE(isBox(pixelAt(shown, panel.left, row))) << "no panel 2 pixels right of the readout";
    EXPECT_TRUE(isBox(pixelAt(shown, panel.left, panel.bottom)));
    EXPECT_FALSE(isBox(pixelAt(shown, panel.left, panel.bottom + 1)));
    // A line of the font for each line F3 printed, and the padding: the readout's box,
    // of the same font, is whole lines and the padding too.
    const int lines = static_cast<int>(account.size());
    int line = 0;
    for (int l = 10; l < 40 && line == 0; ++l)
        if (panel.height() == lines * l + 2 * padding(l)) line = l;
    ASSERT_GT(line, 0) << describe(panel);
    EXPECT_GT(inkHeight(shown, panel), (lines - 1) * line);

    // Over the panel F3 names the readout, and the panel stays as it was.
    const std::vector<std::string> over = explain(x, window, program, panel.left + 3, panel.top + 3);
    ASSERT_GT(over.size(), 2u);
    EXPECT_EQ(over[2], "surface: readout");
    RgbImage still;
    ASSERT_TRUE(waitForRedraw(x, window, still));
    EXPECT_EQ(countDifferentPixels(still, shown, 0), 0);

    // A smaller window: readout, panel and bars would cover more than half of it.
    RgbImage smaller;
    ASSERT_TRUE(resizeWindow(x, window, 700, 500, smaller));
    int covered = 0;
    for (int y = 0; y < smaller.height; ++y)
        for (int px = 0; px < smaller.width; ++px) covered += isBox(pixelAt(smaller, px, y));
    // The readout is as wide as before, with nothing beside it.
    const int smallerRow = smaller.height - 6;
    EXPECT_TRUE(isBox(pixelAt(smaller, end - 1, smallerRow)));
    for (int px = end; px < end + 10; ++px) EXPECT_FALSE(isBox(pixelAt(smaller, px, smallerRow))) << px;
    EXPECT_LE(covered, 700 * 500 / 2);
    RgbImage larger;
    ASSERT_TRUE(resizeWindow(x, window, 1600, 1000, larger));
    EXPECT_TRUE(isBox(pixelAt(larger, panel.left, row))) << "the panel did not come back";

    // Over the background F3 lets go of the point, and of the panel.
    const std::vector<std::string> background = explain(x, window, program, 1590, 10);
    ASSERT_GT(background.size(), 2u);
    EXPECT_EQ(background[2], "surface: background");
    RgbImage unpinned;
    ASSERT_TRUE(waitForRedraw(x, window, unpinned));
    EXPECT_TRUE(boxArea(unpinned, end, unpinned.width).empty()) << "the panel or the vectors stayed";
}

// The full account's panel shows F3's lines as F3 prints them: a row of text for each line printed,
// rows of longer lines reaching further, in the order printed. F3 on another surface
// prints other lines, and the panel follows them: rows of lines that became clearly
// longer or shorter reach further or less far than before, and more lines make as
// many more rows.
TEST_F(LargeWindowTest, ThePanelShowsTheLinesF3Prints)
{
    const std::vector<std::string> sphere = explain(x, window, program, 800, 500);
    ASSERT_GT(sphere.size(), 20u);
    ASSERT_EQ(sphere[2], "surface: front sphere");
    chooseFromMenu(menuShowReadout);
    chooseFromMenu(menuFullAccount);
    RgbImage shown;
    ASSERT_TRUE(waitForRedraw(x, window, shown));
    int end = 0;
    const Area before = panelBesideReadout(shown, end);
    ASSERT_GT(end, 100) << "no readout";
    ASSERT_GT(before.height(), 100) << "no panel: " << describe(before);
    const std::vector<Area> sphereRows = textRows(shown, before);
    ASSERT_NO_FATAL_FAILURE(expectRowsOfLines(sphereRows, before, sphere));

    // The front cube's face, above the panel, turned from the light: N.L <= 0.
    const std::vector<std::string> cube = explain(x, window, program, 518, 470);
    ASSERT_GT(cube.size(), 20u);
    ASSERT_EQ(cube[2], "surface: front cube");
    RgbImage changed;
    ASSERT_TRUE(waitForRedraw(x, window, changed));
    const Area after = panelBesideReadout(changed, end);
    ASSERT_GT(after.height(), 100) << "no panel: " << describe(after);
    const std::vector<Area> cubeRows = textRows(changed, after);
    ASSERT_NO_FATAL_FAILURE(expectRowsOfLines(cubeRows, after, cube));
    int compared = 0;
    for (std::size_t i = 0; i < std::min(sphere.size(), cube.size()); ++i) {
        SCOPED_TRACE("line " + std::to_string(i) + ": \"" + sphere[i] + "\", then \"" + cube[i] + "\"");
        if (clearlyLonger(cube[i], sphere[i])) {
            EXPECT_GT(inkEnd(cubeRows[i], after), inkEnd(sphereRows[i], before));
            ++compared;
        } else if (clearlyLonger(sphere[i], cube[i])) {
            EXPECT_LT(inkEnd(cubeRows[i], after), inkEnd(sphereRows[i], before));
            ++compared;
        }
    }
    EXPECT_GT(compared, 2) << "the two accounts should differ in a few lines' lengths";

    // The light marker, lit by a light of its own, which F3 accounts for in more lines:
    // as many more rows.
    const PixelSpot spot = findMarker(frame);
    ASSERT_GT(spot.count, 20) << "no light marker";
    const std::vector<std::string> marker =
        explain(x, window, program, static_cast<int>(spot.centre.x), static_cast<int>(spot.centre.y));
    ASSERT_GT(marker.size(), cube.size());
    ASSERT_EQ(marker[2], "surface: light marker");
    ASSERT_TRUE(waitForRedraw(x, window, changed));
    const Area third = panelBesideReadout(changed, end);
    ASSERT_GT(third.height(), after.height()) << describe(third);
    expectRowsOfLines(textRows(changed, third), third, marker);
}

}  // namespace
