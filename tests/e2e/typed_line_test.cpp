// The typed line through the real program: Enter opens it at the bottom of the
// window, keys typed as a person types them go into it, and Enter applies the line as
// a setup file's line. What it set is read back from the setup that F5 saves and from
// the reports, which keep working while the line is open and so tell when the program
// has taken every key before them.
#include "test_files.h"
#include "viewer_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <thread>

namespace {

const char* const setupName = "VarnoltSetup.txt";

// The first and last rows (from the top) in which the two pictures differ; -1, -1
// where they do not.
struct RowSpan {
    int top = -1, bottom = -1;
};

RowSpan changedRows(const RgbImage& a, const RgbImage& b)
{
    RowSpan span;
    if (a.width != b.width || a.height != b.height) return {0, a.height - 1};
    const std::size_t row = static_cast<std::size_t>(a.width) * 3;
    for (int y = 0; y < a.height; ++y) {
        const bool differs = !std::equal(a.rgb.begin() + y * row, a.rgb.begin() + (y + 1) * row, b.rgb.begin() + y * row);
        if (!differs) continue;
        if (span.top < 0) span.top = y;
        span.bottom = y;
    }
    return span;
}

class TypedLineTest : public ViewerTest {
protected:
    // Each character as its key, Shift added where the keyboard map has it shifted.
    void typeText(const std::string& text)
    {
        for (char c : text) press(static_cast<unsigned char>(c));
    }

    // Enter, the line, Enter.
    void enterLine(const std::string& text)
    {
        press(XK_Return);
        typeText(text);
        press(XK_Return);
    }

    // Once F8's report has come, the program has taken every key before it.
    void sync() { EXPECT_EQ(report(XK_F8).size(), 2u); }

    // The setup as F5 saves it now.
    std::string savedSetup()
    {
        const std::string path = program.workingDirectory + "/" + setupName;
        std::remove(path.c_str());
        press(XK_F5);
        sync();
        return readFile(path);
    }

    // The line of a saved setup that names this row, without its newline.
    static std::string lineOf(const std::string& saved, const std::string& name)
    {
        const std::size_t at = saved.find("\n" + name + ": ");
        if (at == std::string::npos) return "";
        return saved.substr(at + 1, saved.find('\n', at + 1) - at - 1);
    }

    // Until the window has the size, which the program sets itself.
    bool waitForSize(int width, int height)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(int(answerTimeout));
        WindowGeometry g;
        while (std::chrono::steady_clock::now() < deadline) {
            if (windowGeometry(x, window, g) && g.width == width && g.height == height) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    RgbImage redrawn()
    {
        RgbImage image;
        EXPECT_TRUE(waitForRedraw(x, window, image));
        return image;
    }
};

// A line of each kind (a value, a colour without its alpha, a row of words, a choice)
// reaches the state; each is one step that Ctrl+z takes back.
TEST_F(TypedLineTest, GoodLinesOfEachKindAreTakenAndUndoneOneByOne)
{
    const std::string atStart = savedSetup();
    const struct {
        const char* typed;
        const char* row;
        const char* saved;
    } cases[] = {
        {"light spot cutoff: 20", "light spot cutoff", "light spot cutoff: 20"},
        {"material diffuse: 0.2, 0.4, 1", "material diffuse", "material diffuse: 0.2, 0.4, 1, 1"},
        {"light type: directional", "light type", "light type: directional"},
        {"view: split", "view", "view: split"},
        {"shade model: flat  # a comment", "shade model", "shade model: flat"},
    };
    for (const auto& c : cases) enterLine(c.typed);
    const std::string typed = savedSetup();
    for (const auto& c : cases) EXPECT_EQ(lineOf(typed, c.row), c.saved) << typed;
    // Nothing else: the file at the start with these lines alone changed.
    std::string expected = atStart;
    for (const auto& c : cases) {
        const std::string old = lineOf(atStart, c.row);
        expected.replace(expected.find(old), old.size(), c.saved);
    }
    EXPECT_EQ(typed, expected);
    std::vector<std::string> light = initialLightReport;
    light[4] = "spot cutoff: 20";
    light[7] = "position: 0.5, 0.707107, 0.5, 0";
    EXPECT_EQ(report(XK_F10), light);

    // The last typed line undone leaves the others.
    press(XK_z, controlKey);
    const std::string oneUndone = savedSetup();
    EXPECT_EQ(lineOf(oneUndone, "shade model"), "shade model: smooth");
    EXPECT_EQ(lineOf(oneUndone, "view"), "view: split");
    for (std::size_t i = 1; i < std::size(cases); ++i) press(XK_z, controlKey);
    EXPECT_EQ(savedSetup(), atStart);
    EXPECT_EQ(pendingStderr(program), "");
}

// The line shows across the bottom of the window, with the readout hidden; a line the
// reader refuses shows its reason above the line, changes nothing and leaves the line
// open; Escape closes it and the picture is the start-up one again.
TEST_F(TypedLineTest, ARefusedLineShowsTheReasonAndChangesNothing)
{
    press(XK_Return);
    typeText("material shininess: 2000");
    sync();
    const RgbImage typing = redrawn();
    const RowSpan bar = changedRows(frame, typing);
    ASSERT_GE(bar.top, 0) << "the line is not drawn";
    EXPECT_EQ(bar.bottom, frame.height - 1);
    EXPECT_GT(bar.top, frame.height * 3 / 4) << "the line covers more than the bottom of the window";
    // Across the whole window: the bar's colour at both ends of its row.
    for (int x : {0, frame.width - 1}) {
        const Rgb p = pixelAt(typing, x, frame.height - 2);
        EXPECT_EQ(p.r + p.g + p.b, 26 + 26 + 31) << describe(p) << " at " << x;
    }

    press(XK_Return);
    sync();
    const RgbImage refused = redrawn();
    const RowSpan note = changedRows(typing, refused);
    ASSERT_GE(note.top, 0) << "the refusal shows nothing";
    EXPECT_LT(note.top, bar.top) << "the reason does not stand above the line";
    EXPECT_GT(note.top, frame.height / 2);
    const std::string saved = savedSetup();
    EXPECT_EQ(lineOf(saved, "material shininess"), "material shininess: 32");
    EXPECT_EQ(report(XK_F9), initialMaterialReport);

    // The next key takes the reason away: the bar alone differs from the start.
    press(XK_BackSpace);
    sync();
    EXPECT_EQ(changedRows(frame, redrawn()).top, bar.top);
    press(XK_Escape);
    sync();
    RgbImage image;
    EXPECT_TRUE(waitForPicture(x, window, frame, image)) << "the line did not close";
    // Nothing to undo: the refused line made no step.
    press(XK_z, controlKey);
    EXPECT_EQ(savedSetup(), saved);
    EXPECT_EQ(pendingStderr(program), "");
}

// Escape closes the line and the line's text changes nothing; the keys typed into it
// (q, Ctrl+z, Ctrl+c, Alt+c, the arrows with Ctrl) edit nothing meanwhile.
TEST_F(TypedLineTest, KeysTypedIntoTheLineEditNothingAndEscapeClosesIt)
{
    press(XK_c, altKey);  // a step for a stray Ctrl+z to undo
    sync();
    const std::string before = savedSetup();
    press(XK_Return);
    typeText("qqq light spot cutoff: 20");
    for (unsigned long key : {XK_z, XK_c, XK_m}) press(key, controlKey);
    press(XK_c, altKey);
    press(XK_Up, controlKey);
    press(XK_Home);
    press(XK_F6);
    EXPECT_EQ(savedSetup(), before);
    EXPECT_EQ(report(XK_F9), initialMaterialReport);
    press(XK_Escape);
    EXPECT_EQ(savedSetup(), before);
    // Closed: the keys edit again.
    press(XK_q);
    std::vector<std::string> material = initialMaterialReport;
    material[1] = "ambient: 0.2, 0, 0, 1";
    EXPECT_EQ(report(XK_F9), material);
    EXPECT_EQ(pendingStderr(program), "");
}

// With a menu open, Escape closes the menu, on the menu's window or on the viewer's,
// and the line stays open with its text.
TEST_F(TypedLineTest, EscapeClosesAnOpenMenuFirstAndTheLineStaysOpen)
{
    press(XK_Return);
    typeText("light spot cutoff: 2");
    sync();
    const int entries = menuPath(menuBrass)[0].entries;
    for (bool onTheMenu : {true, false}) {
        PopupMenu menu;
        ASSERT_TRUE(openMenu(x, window, 100, 100, entries, menu)) << "no menu";
        if (onTheMenu)
            movePointer(x, x.root, menuEntryX(menu), menuEntryY(menu, 1));
        else
            movePointer(x, window, 400, 400);
        press(XK_Escape);
        ASSERT_TRUE(waitForMenusClosed(x)) << "the menu stayed open";
    }
    movePointer(x, window, 400, 400);
    typeText("0");
    press(XK_Return);
    std::vector<std::string> light = initialLightReport;
    light[4] = "spot cutoff: 20";
    EXPECT_EQ(report(XK_F10), light);
    EXPECT_EQ(pendingStderr(program), "");
}

// A typed window size resizes the window, and Ctrl+z gives the old size back.
TEST_F(TypedLineTest, ATypedWindowSizeResizesTheWindowAndCtrlZGivesItBack)
{
    enterLine("window size: 400, 300");
    sync();
    EXPECT_TRUE(waitForSize(400, 300));
    press(XK_z, controlKey);
    sync();
    EXPECT_TRUE(waitForSize(500, 500));
    EXPECT_EQ(pendingStderr(program), "");
}

// Tab completes a name; Up brings back the line entered before, Enter applies it.
TEST_F(TypedLineTest, TabCompletesANameAndUpRecallsTheLastLine)
{
    press(XK_Return);
    typeText("light spot cu");
    press(XK_Tab);
    typeText("20");
    press(XK_Return);
    std::vector<std::string> light = initialLightReport;
    light[4] = "spot cutoff: 20";
    EXPECT_EQ(report(XK_F10), light);

    press(XK_c, altKey);
    light[4] = "spot cutoff: 18";
    EXPECT_EQ(report(XK_F10), light);
    press(XK_Return);
    press(XK_Up);
    press(XK_Return);
    light[4] = "spot cutoff: 20";
    EXPECT_EQ(report(XK_F10), light);
    // Three steps: the typed line, Alt+c, the line again.
    for (int i = 0; i < 3; ++i) press(XK_z, controlKey);
    EXPECT_EQ(report(XK_F10), initialLightReport);
    EXPECT_EQ(pendingStderr(program), "");
}

}  // namespace
