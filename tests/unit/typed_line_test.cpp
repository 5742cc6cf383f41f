// The typed line: its editing, Tab's completion of the setup names and Up's earlier
// lines, as plain functions; and its keys as the callbacks deliver them, which read
// the line onto the state as one change that the readout names and Ctrl+z undoes.
#include "viewer_test.h"

#include "core/model/commands.h"
#include "core/model/history.h"
#include "core/model/typed_line.h"
#include "core/setup/typed_keys.h"
#include "core/text/readout.h"

#include <GL/freeglut.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int none = 0;
constexpr int shift = GLUT_ACTIVE_SHIFT;
constexpr int ctrl = GLUT_ACTIVE_CTRL;
constexpr int alt = GLUT_ACTIVE_ALT;

using TypedLineTest = ViewerTest;

// A line with this text and the cursor here.
TypedLine lineOf(const std::string& text, std::size_t cursor)
{
    TypedLine line;
    openTypedLine(line);
    line.text = text;
    line.cursor = cursor;
    return line;
}

// Each edit from a line and a cursor, the line and cursor after it.
TEST(TypedLine, EditsMoveTheCursorAndChangeTheTextAtIt)
{
    using E = LineEdit;
    const struct {
        const char* text;
        std::size_t cursor;
        LineEdit edit;
        char c;
        const char* after;
        std::size_t cursorAfter;
    } cases[] = {
        {"", 0, E::insert, 'l', "l", 1},
        {"ligt", 3, E::insert, 'h', "light", 4},
        {"ab", 2, E::insert, '~', "ab~", 3},
        {"ab", 2, E::insert, ' ', "ab ", 3},
        {"ab", 1, E::insert, '\t', "ab", 1},    // no control characters
        {"ab", 1, E::insert, '\x7f', "ab", 1},  // nor Delete's code
        {"ab", 1, E::insert, '\xe9', "ab", 1},  // nor a byte past ASCII
        {"abc", 3, E::backspace, 0, "ab", 2},
        {"abc", 1, E::backspace, 0, "bc", 0},
        {"abc", 0, E::backspace, 0, "abc", 0},
        {"abc", 0, E::deleteForward, 0, "bc", 0},
        {"abc", 2, E::deleteForward, 0, "ab", 2},
        {"abc", 3, E::deleteForward, 0, "abc", 3},
        {"abc", 2, E::left, 0, "abc", 1},
        {"abc", 0, E::left, 0, "abc", 0},
        {"abc", 2, E::right, 0, "abc", 3},
        {"abc", 3, E::right, 0, "abc", 3},
        {"abc", 2, E::home, 0, "abc", 0},
        {"abc", 1, E::end, 0, "abc", 3},
    };
    for (const auto& c : cases) {
        TypedLine line = lineOf(c.text, c.cursor);
        line.note = "shown until the next key";
        editTypedLine(line, c.edit, c.c);
        EXPECT_EQ(line.text, c.after) << c.text << " at " << c.cursor;
        EXPECT_EQ(line.cursor, c.cursorAfter) << c.text << " at " << c.cursor;
        EXPECT_EQ(line.note, "") << c.text << " at " << c.cursor;
    }
}

// A character past the limit is not added, anywhere in the line, and the note says
// why until the next key; a key that is no character says nothing.
TEST(TypedLine, HoldsNoMoreThanASetupLineMay)
{
    const char* const full = "the line is full: it holds at most 4096 characters";
    TypedLine line = lineOf(std::string(4095, 'a'), 4095);
    editTypedLine(line, LineEdit::insert, 'b');
    EXPECT_EQ(line.note, "");
    editTypedLine(line, LineEdit::insert, 'c');
    EXPECT_EQ(line.text.size(), 4096u);
    EXPECT_EQ(line.text.back(), 'b');
    EXPECT_EQ(line.cursor, 4096u);
    EXPECT_EQ(line.note, full);
    editTypedLine(line, LineEdit::home);
    EXPECT_EQ(line.note, "");
    editTypedLine(line, LineEdit::insert, 'c');
    EXPECT_EQ(line.text, std::string(4095, 'a') + "b");
    EXPECT_EQ(line.cursor, 0u);
    EXPECT_EQ(line.note, full);
    editTypedLine(line, LineEdit::insert, '\t');
    EXPECT_EQ(line.note, "");
    editTypedLine(line, LineEdit::backspace);
    editTypedLine(line, LineEdit::deleteForward);
    editTypedLine(line, LineEdit::insert, 'c');
    EXPECT_EQ(line.text, "c" + std::string(4094, 'a') + "b");
    EXPECT_EQ(line.note, "");
}

// Tab from each text: the line after it and the note it leaves.
TEST(TypedLine, TabCompletesTheSetupNames)
{
    const struct {
        const char* text;
        const char* after;
        const char* note;
    } cases[] = {
        {"light spot c", "light spot cutoff: ", ""},
        {"light spot cutoff", "light spot cutoff: ", ""},
        {"v", "view: ", ""},
        {"te", "text ", ""},
        {"text ", "text ", "text size, text for a projector"},
        {"text s", "text size: ", ""},
        {"material s", "material s", "material specular, material shininess"},
        {"material d", "material diffuse: ", ""},
        {"ma", "material ", ""},
        {"light spo", "light spot ", ""},
        {"light sp", "light sp", "light specular, light spot cutoff, light spot exponent, light spot attenuation, "
                                 "light spot azimuth, light spot elevation, light spot aim"},
        {"light spot ", "light spot ",
         "light spot cutoff, light spot exponent, light spot attenuation, light spot azimuth, light spot elevation, "
         "light spot aim"},
        {"light m", "light model ", ""},
        {"light model ", "light model ", "light model local viewer, light model two-sided"},
        {"re", "readout", ""},
        {"readout", "readout", "readout, readout corner"},
        {"mesh", "mesh ", ""},
        {"zoom", "zoom", "no setup name begins with \"zoom\""},
        {"Light", "Light", "no setup name begins with \"Light\""},
        {"light type: d", "light type: d", ""},  // the values are the person's
    };
    for (const auto& c : cases) {
        TypedLine line = lineOf(c.text, 0);
        editTypedLine(line, LineEdit::complete);
        EXPECT_EQ(line.text, c.after) << c.text;
        EXPECT_EQ(line.note, c.note) << c.text;
        // The cursor goes to the end, but where a colon stops Tab.
        EXPECT_EQ(line.cursor, std::string(c.text).find(':') == std::string::npos ? line.text.size() : 0) << c.text;
    }
    // An empty line lists every name; the first of them begins it.
    TypedLine line = lineOf("", 0);
    editTypedLine(line, LineEdit::complete);
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(line.note.rfind("material ambient, material diffuse, ", 0), 0u) << line.note;
    EXPECT_NE(line.note.find(", window size, view, "), std::string::npos) << line.note;
}

// Enter keeps a line for Up; Up and Down walk through them and back to the line being
// typed, which they keep.
TEST(TypedLine, UpAndDownRecallTheLinesEnteredAndKeepTheOneBeingTyped)
{
    TypedLine line;
    for (const char* text : {"view: split", "", "light type: directional", "light type: directional", "floor: on"}) {
        openTypedLine(line);
        line.text = text;
        EXPECT_EQ(enterTypedLine(line), text);
        closeTypedLine(line);
    }
    // Not the empty line, nor the same line twice in a row.
    EXPECT_EQ(line.earlier, (std::vector<std::string>{"view: split", "light type: directional", "floor: on"}));

    openTypedLine(line);
    for (char c : std::string("mat")) editTypedLine(line, LineEdit::insert, c);
    const struct {
        LineEdit edit;
        const char* text;
    } walk[] = {
        {LineEdit::later, "mat"},  // nothing later than the line being typed
        {LineEdit::earlier, "floor: on"},
        {LineEdit::earlier, "light type: directional"},
        {LineEdit::earlier, "view: split"},
        {LineEdit::earlier, "view: split"},  // nothing earlier than the first
        {LineEdit::later, "light type: directional"},
        {LineEdit::later, "floor: on"},
        {LineEdit::later, "mat"},
    };
    for (const auto& step : walk) {
        editTypedLine(line, step.edit);
        EXPECT_EQ(line.text, step.text);
        EXPECT_EQ(line.cursor, line.text.size());
    }
    // A recalled line edited and entered is kept as a new line; the old stays.
    editTypedLine(line, LineEdit::earlier);
    editTypedLine(line, LineEdit::backspace);
    editTypedLine(line, LineEdit::insert, 'f');
    EXPECT_EQ(enterTypedLine(line), "floor: of");
    EXPECT_EQ(line.earlier.size(), 4u);
    EXPECT_EQ(line.earlier[2], "floor: on");
    editTypedLine(line, LineEdit::earlier);
    EXPECT_EQ(line.text, "floor: of");
}

TEST(TypedLine, KeepsTheLast1000Lines)
{
    TypedLine line;
    for (int i = 0; i < 1005; ++i) {
        openTypedLine(line);
        line.text = "view: " + std::to_string(i);
        enterTypedLine(line);
    }
    ASSERT_EQ(line.earlier.size(), 1000u);
    EXPECT_EQ(line.earlier.front(), "view: 5");
    EXPECT_EQ(line.earlier.back(), "view: 1004");
}

// Types the text into the open line as the keyboard callback delivers it.
void type(const std::string& text)
{
    for (char c : text) typedLineKey(static_cast<unsigned char>(c), none);
}

// Enter opens the line; text typed; Enter again.
bool typeLine(const std::string& text)
{
    keyboardCommand(13, none);
    EXPECT_TRUE(viewerRun.typedLine.open);
    type(text);
    return typedLineKey(13, none);
}

// A good line of each kind of row: the state takes it, the line closes, and the
// readout's headline names what it set as a key's change is named; one undo step,
// which Ctrl+z takes back to the start-up state, saying from what to what.
TEST_F(TypedLineTest, EnterAppliesALineAsOneChangeThatTheReadoutNamesAndCtrlZUndoes)
{
    const struct {
        const char* line;
        const char* headline;
        const char* undone;
    } cases[] = {
        {"light spot cutoff: 20", "Spot Cutoff 20 (1 to 180)", "Undone: Spot Cutoff 20 to 180"},
        {"light spot cutoff: 100", "Spot Cutoff 100 (1 to 180), drawn as 180", "Undone: Spot Cutoff 100 to 180"},
        {"material diffuse: 0.2, 0.4, 1", "Material Diffuse 0.2, 0.4, 1, 1 (0 to 1)",
         "Undone: Material Diffuse 0.2, 0.4, 1, 1 to 0.6, 0, 0, 1"},
        {"  material diffuse :0.2,0.4,1,0.5   # a comment", "Material Diffuse 0.2, 0.4, 1, 0.5 (0 to 1)",
         "Undone: Material Diffuse 0.2, 0.4, 1, 0.5 to 0.6, 0, 0, 1"},
        {"light type: directional", "Light Type directional (positional or directional)",
         "Undone: Light Type directional to positional"},
        {"shade model: flat", "Shade Model flat (smooth or flat)", "Undone: Shade Model flat to smooth"},
        {"view: split", "View split (vertices, pixels, difference, split, side by side)", "Undone: View split to vertices"},
        {"mesh detail: 1/4", "Mesh Detail 1/4 (1/8 to 8)", "Undone: Mesh Detail 1/4 to 1"},
        {"light model local viewer: off", "Local Viewer off (on or off)", "Undone: Local Viewer off to on"},
        {"light spot elevation: 265", "Light Vertical Angle (Spot Elevation) 265, or -95 (wraps at 0 and 360)",
         "Undone: Light Vertical Angle (Spot Elevation) 265 to -45"},
        {"light spot attenuation: 1, 0.5, 0", "Spot Attenuation 1, 0.5, 0 (0 to 20)",
         "Undone: Spot Attenuation 1, 0.5, 0 to 1, 0, 0"},
        {"window size: 640, 480", "Window Size 640, 480 (1 to 16384)", "Undone: Window Size 640, 480 to 500, 500"},
    };
    for (const auto& c : cases) {
        restartViewer();
        EXPECT_TRUE(typeLine(c.line)) << c.line;
        EXPECT_FALSE(viewerRun.typedLine.open) << c.line;
        EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::typed) << c.line;
        EXPECT_EQ(readoutLines().front(), c.headline) << c.line;
        EXPECT_EQ(undoSteps(), 1u) << c.line;
        keyboardCommand(26, ctrl);  // Ctrl+z
        EXPECT_EQ(readoutLines().front(), c.undone) << c.line;
        EXPECT_EQ(std::memcmp(&viewer, &startupState, sizeof viewer), 0) << c.line;
    }
}

TEST_F(TypedLineTest, ALineSetsWhatItNamesAndNothingElse)
{
    ASSERT_TRUE(typeLine("material diffuse: 0.2, 0.4, 1"));
    ViewerState expected = startupState;
    expected.currentMaterial.diffuse[0] = 0.2f;
    expected.currentMaterial.diffuse[1] = 0.4f;
    expected.currentMaterial.diffuse[2] = 1;
    expected.currentMaterial.diffuse[3] = 1;
    EXPECT_EQ(std::memcmp(&viewer, &expected, sizeof viewer), 0);
    ASSERT_TRUE(typeLine("light spot cutoff: 20"));
    expected.light0.spotCutoff = 20;
    EXPECT_EQ(std::memcmp(&viewer, &expected, sizeof viewer), 0);
    EXPECT_EQ(undoSteps(), 2u);
}

// A line the reader refuses changes nothing and makes no undo step: the line stays
// open with its text and the reader's own reason, until the next key.
TEST_F(TypedLineTest, ARefusedLineShowsTheReadersReasonAndChangesNothing)
{
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"material shininess: 2000", "material shininess 2000 is outside 1 to 1000"},
        {"material diffuse: 0.2, 0.4", "material diffuse takes 4 values (red, green, blue, alpha; alpha may be left "
                                       "out), not 2"},
        {"light type: sideways", "light type \"sideways\" is neither positional nor directional"},
        {"zoom: 2", "unknown name \"zoom\""},
        {"light spot cutoff 20", "expected \"name: values\""},
    };
    for (const auto& c : cases) {
        restartViewer();
        const ViewerSnapshot before = captureViewerState();
        EXPECT_FALSE(typeLine(c.line)) << c.line;
        const TypedLine& line = viewerRun.typedLine;
        EXPECT_TRUE(line.open) << c.line;
        EXPECT_EQ(line.text, c.line);
        EXPECT_EQ(line.note, c.reason);
        EXPECT_EQ(std::memcmp(&viewer, &before.state, sizeof viewer), 0) << c.line;
        EXPECT_EQ(undoSteps(), 0u) << c.line;
        EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::none) << c.line;
        // A report, a modifier key alone (which the toolkit hands over as a special
        // key) and a key that does nothing leave it.
        for (int key : {GLUT_KEY_F9, GLUT_KEY_SHIFT_L, GLUT_KEY_F6}) typedLineSpecialKey(key, none);
        typedLineKey('q', alt);
        EXPECT_EQ(line.note, c.reason);
        typedLineKey('x', none);
        EXPECT_EQ(line.note, "") << c.line;
        EXPECT_EQ(line.text, c.line + std::string("x"));
    }
}

// An empty line, or a comment alone, closes with nothing changed; so does Escape,
// whatever the line holds.
TEST_F(TypedLineTest, AnEmptyLineAndEscapeCloseWithoutAChange)
{
    for (const char* text : {"", "   ", "# only a comment"}) {
        restartViewer();
        EXPECT_FALSE(typeLine(text)) << text;
        EXPECT_FALSE(viewerRun.typedLine.open) << text;
        EXPECT_TRUE(captureViewerState().run.history.undoCount == 0) << text;
        EXPECT_EQ(std::memcmp(&viewer, &startupState, sizeof viewer), 0) << text;
    }
    restartViewer();
    keyboardCommand(13, none);
    type("light spot cutoff: 20");
    typedLineKey(27, none);
    EXPECT_FALSE(viewerRun.typedLine.open);
    EXPECT_EQ(std::memcmp(&viewer, &startupState, sizeof viewer), 0);
    EXPECT_EQ(undoSteps(), 0u);
    // Only Enter keeps a line for Up.
    keyboardCommand(13, none);
    EXPECT_EQ(viewerRun.typedLine.text, "");
    EXPECT_TRUE(viewerRun.typedLine.earlier.empty());
}

// While the line is open, the keys that edit (a letter, Ctrl+z, the Ctrl and Alt
// keys, the arrows with Ctrl, F6, F11, F3) type into it or do nothing; the keys that
// only save or print still do; the line's own special keys edit it.
TEST_F(TypedLineTest, WhileOpenKeysTypeIntoTheLineAndEditNothingElse)
{
    keyboardCommand('c', alt);  // one undo step for Ctrl+z to find
    const ViewerState edited = viewer;
    keyboardCommand(13, none);
    const struct {
        unsigned char key;
        int modifiers;
    } characters[] = {{'q', none}, {'Q', shift}, {'q', alt}, {17, ctrl}, {26, ctrl}, {26, shift | ctrl}, {'+', none}};
    for (const auto& k : characters) typedLineKey(k.key, k.modifiers);
    EXPECT_EQ(viewerRun.typedLine.text, "qQ+");
    EXPECT_EQ(std::memcmp(&viewer, &edited, sizeof viewer), 0);
    EXPECT_EQ(undoSteps(), 1u);

    const struct {
        int key;
        int modifiers;
        Command command;
    } specials[] = {
        {GLUT_KEY_F1, none, Command::saveTga},         {GLUT_KEY_F2, none, Command::saveBmp},
        {GLUT_KEY_F4, none, Command::savePng},         {GLUT_KEY_F5, none, Command::saveSetup},
        {GLUT_KEY_F7, none, Command::printSceneAmbient}, {GLUT_KEY_F8, none, Command::printBackground},
        {GLUT_KEY_F9, none, Command::printMaterial},   {GLUT_KEY_F10, none, Command::printLight},
        {GLUT_KEY_F12, none, Command::printSetupCode}, {GLUT_KEY_F3, none, Command::none},
        {GLUT_KEY_F6, none, Command::none},            {GLUT_KEY_F11, none, Command::none},
        {GLUT_KEY_F4, ctrl, Command::none},            {GLUT_KEY_F5, alt, Command::none},
        {GLUT_KEY_UP, ctrl, Command::none},            {GLUT_KEY_LEFT, ctrl, Command::none},
        {GLUT_KEY_PAGE_UP, none, Command::none},       {GLUT_KEY_INSERT, none, Command::none},
    };
    for (const auto& k : specials) EXPECT_EQ(typedLineSpecialKey(k.key, k.modifiers), k.command) << k.key;
    EXPECT_EQ(std::memcmp(&viewer, &edited, sizeof viewer), 0);
    EXPECT_EQ(viewerRun.typedLine.text, "qQ+");
    EXPECT_EQ(viewerRun.typedLine.cursor, 3u);

    // Home, Right, Left, End move the cursor; Left with Shift too.
    typedLineSpecialKey(GLUT_KEY_HOME, none);
    EXPECT_EQ(viewerRun.typedLine.cursor, 0u);
    typedLineSpecialKey(GLUT_KEY_RIGHT, none);
    typedLineSpecialKey(GLUT_KEY_RIGHT, shift);
    EXPECT_EQ(viewerRun.typedLine.cursor, 2u);
    typedLineSpecialKey(GLUT_KEY_LEFT, none);
    EXPECT_EQ(viewerRun.typedLine.cursor, 1u);
    typedLineKey(127, none);  // Delete
    typedLineKey(8, none);    // Backspace
    EXPECT_EQ(viewerRun.typedLine.text, "+");
    typedLineSpecialKey(GLUT_KEY_END, none);
    EXPECT_EQ(viewerRun.typedLine.cursor, 1u);
    typedLineKey(27, none);
    EXPECT_EQ(std::memcmp(&viewer, &edited, sizeof viewer), 0);
    EXPECT_EQ(undoSteps(), 1u);
}

// Enter opens the line alone or with Shift; Ctrl+Enter stays Ctrl+m, Move Light In.
TEST_F(TypedLineTest, EnterOpensTheLineAloneOrWithShift)
{
    EXPECT_EQ(keyboardCommand(13, shift), Command::typeLine);
    EXPECT_TRUE(viewerRun.typedLine.open);
    closeTypedLine(viewerRun.typedLine);
    for (int modifiers : {shift | ctrl, ctrl | alt, alt}) {
        EXPECT_EQ(keyboardCommand(13, modifiers), Command::none) << modifiers;
        EXPECT_FALSE(viewerRun.typedLine.open) << modifiers;
    }
    keyboardCommand(13, ctrl);
    EXPECT_FALSE(viewerRun.typedLine.open);
    EXPECT_FLOAT_EQ(viewer.lightDistance, 0.9f);
}

// Tab and Up through the keys: a name completed and a line recalled, then entered.
TEST_F(TypedLineTest, TabAndUpWorkThroughTheKeys)
{
    keyboardCommand(13, none);
    type("light spot cu\t20");
    EXPECT_EQ(viewerRun.typedLine.text, "light spot cutoff: 20");
    ASSERT_TRUE(typedLineKey(13, none));
    keyboardCommand('c', alt);
    keyboardCommand(13, none);
    typedLineSpecialKey(GLUT_KEY_UP, none);
    EXPECT_EQ(viewerRun.typedLine.text, "light spot cutoff: 20");
    ASSERT_TRUE(typedLineKey(13, none));
    EXPECT_EQ(viewer.light0.spotCutoff, 20);
    EXPECT_EQ(undoSteps(), 3u);
}

// The run's reset closes the line and forgets what was entered.
TEST_F(TypedLineTest, TheRunsResetClosesTheLineAndForgetsItsLines)
{
    typeLine("view: split");
    keyboardCommand(13, none);
    type("fl");
    resetRun();
    EXPECT_FALSE(viewerRun.typedLine.open);
    EXPECT_EQ(viewerRun.typedLine.text, "");
    EXPECT_TRUE(viewerRun.typedLine.earlier.empty());
}

}  // namespace
