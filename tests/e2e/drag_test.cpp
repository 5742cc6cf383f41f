// Dragging through real X pointer and button events: a value of the readout dragged
// to the right or left steps as its keys step it, four pixels a step at the tests'
// screen, clamped and wrapped as they are, and one Ctrl+z takes the whole drag back;
// the light's marker dragged moves the light as Ctrl and the arrow keys do; a click on
// a value opens the typed line with its row's setup line, the cursor after the value.
#include "scene_geometry.h"
#include "viewer_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool isBox(Rgb c) { return c.r == 26 && c.g == 26 && c.b == 31; }

// The pixels a step takes at the overlay's scale 1, which the tests' 100 dots an inch
// round to.
constexpr int stepPixels = 4;

// A word of the readout as the window shows it: its columns and its line's middle row.
struct Word {
    int left, right, row;
};

// The readout's box (its colour), its lines told apart by their height: the box is
// whole lines and a padding of two fifths of a line above and below them, and no line
// is less than 8 pixels high. Each line's words are the runs of ink parted by more
// than three columns without any.
bool readoutWords(const RgbImage& image, std::vector<std::vector<Word>>& words)
{
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (isBox(pixelAt(image, x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int height = bottom - top + 1;
    int lineHeight = 0, lines = 0;
    for (int l = 8; l < 100 && lineHeight == 0; ++l)
        if ((height - 2 * ((2 * l + 2) / 5)) % l == 0) {
            lineHeight = l;
            lines = (height - 2 * ((2 * l + 2) / 5)) / l;
        }
    if (lineHeight == 0) return false;
    const int padding = (2 * lineHeight + 2) / 5;
    words.assign(lines, {});
    for (int line = 0; line < lines; ++line) {
        const int from = top + padding + line * lineHeight, to = from + lineHeight;
        int blank = 3, start = -1;
        for (int x = left; x <= right + 1; ++x) {
            bool ink = false;
            for (int y = from; y < to && x <= right; ++y) ink = ink || !isBox(pixelAt(image, x, y));
            if (ink) {
                if (blank >= 3) start = x;
                blank = 0;
                continue;
            }
            if (blank++ == 0 && start >= 0) words[line].push_back({start, x - 1, (from + to) / 2});
        }
        // A word closes at its first blank column and is one with the next where the
        // gap is narrower than three.
        std::vector<Word> joined;
        for (const Word& w : words[line])
            if (!joined.empty() && w.left - joined.back().right <= 3)
                joined.back().right = w.right;
            else
                joined.push_back(w);
        words[line] = joined;
    }
    return true;
}

class DragTest : public ViewerTest {
protected:
    // The window once the program has handled every event sent so far: F7's report
    // answers after them, and the frame that the second F7 asks for comes after the
    // window was painted over.
    void frameNow(RgbImage& image)
    {
        std::vector<std::string> lines;
        ASSERT_TRUE(tapKey(x, window, XK_F7));
        ASSERT_TRUE(readReport(program, lines));
        ASSERT_TRUE(paintOverWindow(x, window));
        ASSERT_TRUE(tapKey(x, window, XK_F7));
        ASSERT_TRUE(readReport(program, lines));
        ASSERT_TRUE(waitForOwnRedraw(x, window, image));
    }

    // The readout shown whole, and the word of its line, counted from the top.
    void showReadout(int line, int word, Word& found)
    {
        press(XK_F11);
        RgbImage shown;
        ASSERT_NO_FATAL_FAILURE(frameNow(shown));
        std::vector<std::vector<Word>> words;
        ASSERT_TRUE(readoutWords(shown, words)) << "no readout";
        ASSERT_LT(line, static_cast<int>(words.size()));
        ASSERT_LT(word, static_cast<int>(words[line].size())) << "line " << line << " has too few words";
        found = words[line][word];
    }
};

TEST_F(DragTest, ADragOnAValueStepsItAsItsKeysDoAndIsUndoneInOneStep)
{
    // The readout's lines: 0 the headline, 1 "material ambient 0.3 0 0 diffuse 0.6 0
    // 0", 2 specular and emission, 3 "shininess 32 smooth shading", 4 "light ambient
    // 0 0 0 diffuse 1 1 1", 5 specular and "exponent 0", 6 "cutoff 180 attenuation 1
    // 0 0", 7 "at 45, 45 distance 1 aimed 225, -45", 8 "camera at 30, 10 distance 4",
    // 9 scene ambient and background. Words count from the line's label.
    const struct {
        const char* name;
        int line, word;
        int steps;  // to the right, negative to the left
        unsigned long key;
        unsigned modifiers;
        int presses;
    } drags[] = {
        {"material ambient green", 1, 3, 3, XK_W, noModifiers, 3},
        {"material diffuse red, clamped at 1", 1, 6, 6, XK_T, noModifiers, 6},
        {"shininess", 3, 1, 5, XK_bar, noModifiers, 5},
        {"cutoff", 6, 1, -4, XK_c, altKey, 4},
        {"linear attenuation", 6, 4, 2, XK_k, controlKey, 2},
        {"material ambient red, clamped at 0", 1, 2, -5, XK_q, noModifiers, 5},
        {"exponent", 5, 5, 2, XK_x, controlKey, 2},
        {"light distance", 7, 4, 2, XK_n, controlKey, 2},
        {"camera azimuth, wrapped past 0", 8, 2, -16, XK_Left, noModifiers, 16},
        {"camera elevation", 8, 3, 2, XK_Down, noModifiers, 2},
        {"zoom", 8, 5, -2, XK_plus, noModifiers, 2},
        {"spot elevation", 7, 7, 3, XK_v, controlKey, 3},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        restart(options());
        Word value;
        ASSERT_NO_FATAL_FAILURE(showReadout(d.line, d.word, value));
        RgbImage before, dragged, keyed;
        ASSERT_NO_FATAL_FAILURE(frameNow(before));
        // A pixel or two past the steps' way, in a motion event a step.
        const int fromX = (value.left + value.right) / 2, toX = fromX + d.steps * stepPixels + (d.steps > 0 ? 2 : -2);
        drag(x, window, 1, fromX, value.row, toX, value.row, std::abs(d.steps) + 1);
        ASSERT_NO_FATAL_FAILURE(frameNow(dragged));
        EXPECT_GT(countDifferentPixels(dragged, before, 2), 0) << "the drag changed nothing";
        press(XK_z, controlKey);
        for (int i = 0; i < d.presses; ++i) press(d.key, d.modifiers);
        ASSERT_NO_FATAL_FAILURE(frameNow(keyed));
        EXPECT_EQ(countDifferentPixels(dragged, keyed, 2), 0) << "the keys after one undo show otherwise";
    }
}

TEST_F(DragTest, AValueIsFramedWhileItsPressIsHeld)
{
    Word cutoff;
    ASSERT_NO_FATAL_FAILURE(showReadout(6, 1, cutoff));
    RgbImage before, held, released;
    ASSERT_NO_FATAL_FAILURE(frameNow(before));
    movePointer(x, window, (cutoff.left + cutoff.right) / 2, cutoff.row);
    buttonDown(x, 1);
    ASSERT_NO_FATAL_FAILURE(frameNow(held));
    buttonUp(x, 1);
    press(XK_Escape);  // the click opened the typed line
    ASSERT_NO_FATAL_FAILURE(frameNow(released));
    // The frame's ink round the value, in the readout's box colour before.
    int framed = 0;
    for (int y = cutoff.row - 12; y <= cutoff.row + 12; ++y)
        for (int wx = cutoff.left - 4; wx <= cutoff.right + 4; ++wx)
            framed += isBox(pixelAt(before, wx, y)) && pixelAt(held, wx, y).r == 255;
    EXPECT_GT(framed, 2 * (cutoff.right - cutoff.left)) << "no frame round the value held";
    EXPECT_EQ(countDifferentPixels(released, before, 2), 0) << "the frame stayed after the release";
}

TEST_F(DragTest, APressOnTheReadoutBesideItsValuesDoesNothing)
{
    Word label;
    ASSERT_NO_FATAL_FAILURE(showReadout(8, 0, label));  // "camera"
    RgbImage before, after;
    ASSERT_NO_FATAL_FAILURE(frameNow(before));
    drag(x, window, 1, label.left + 2, label.row, label.left + 60, label.row - 40, 5);
    ASSERT_NO_FATAL_FAILURE(frameNow(after));
    EXPECT_EQ(countDifferentPixels(after, before, 2), 0);
}

TEST_F(DragTest, ADragOnTheMarkerMovesTheLightAsCtrlAndTheArrowsDo)
{
    // The light at azimuth 45, elevation 45, distance 1, seen from the camera at 30,
    // 10, 4 in the window of 500 by 500.
    const WindowPoint light = project(sphere(45, 45, 1), Camera{}, 500, 500);
    const int fromX = static_cast<int>(light.x), fromY = static_cast<int>(light.y);
    const struct {
        int dx, dy;
        unsigned long across;
        int acrossPresses;
        unsigned long upDown;
        int upDownPresses;
    } drags[] = {
        {-3 * stepPixels - 1, 0, XK_Left, 3, XK_Up, 0},
        {2 * stepPixels + 1, -2 * stepPixels - 1, XK_Right, 2, XK_Up, 2},
    };
    for (const auto& d : drags) {
        restart(options());
        RgbImage before, dragged, keyed;
        ASSERT_NO_FATAL_FAILURE(frameNow(before));
        drag(x, window, 1, fromX, fromY, fromX + d.dx, fromY + d.dy, 6);
        ASSERT_NO_FATAL_FAILURE(frameNow(dragged));
        EXPECT_GT(countDifferentPixels(dragged, before, 2), 100) << "the light did not move";
        press(XK_z, controlKey);
        for (int i = 0; i < d.acrossPresses; ++i) press(d.across, controlKey);
        for (int i = 0; i < d.upDownPresses; ++i) press(d.upDown, controlKey);
        ASSERT_NO_FATAL_FAILURE(frameNow(keyed));
        EXPECT_EQ(countDifferentPixels(dragged, keyed, 2), 0) << "the keys moved the light elsewhere";
    }
}

TEST_F(DragTest, AClickOnAValueOpensTheTypedLineWithItsRow)
{
    // The material's ambient green: the line is "material ambient: 0.3, 0, 0, 1" with
    // the cursor after its "0"; the cutoff's "light spot cutoff: 180".
    Word green;
    ASSERT_NO_FATAL_FAILURE(showReadout(1, 3, green));
    click(x, window, (green.left + green.right) / 2, green.row, 1);
    press(XK_BackSpace);
    for (unsigned long key : {XK_period, XK_5}) press(key);
    press(XK_Return);
    EXPECT_EQ(report(XK_F9)[1], "ambient: 0.3, 0.5, 0, 1");

    Word cutoff;
    std::vector<std::vector<Word>> words;
    RgbImage shown;
    ASSERT_NO_FATAL_FAILURE(frameNow(shown));
    ASSERT_TRUE(readoutWords(shown, words));
    cutoff = words[6][1];
    click(x, window, (cutoff.left + cutoff.right) / 2, cutoff.row, 1);
    for (int i = 0; i < 3; ++i) press(XK_BackSpace);
    for (unsigned long key : {XK_2, XK_0}) press(key);
    press(XK_Return);
    EXPECT_EQ(report(XK_F10)[4], "spot cutoff: 20");
}

}  // namespace
