// Every binding of both tables under the four lock states, as the X server and the
// toolkit hand a key to the viewer: the toolkit folds a locked Caps Lock into its
// Shift bit and gives Num Lock a bit of its own (Super), a letter arrives in the case
// that Shift and Caps Lock together make, and with Ctrl as its control code. Through
// the viewer's own reading of the locks (heldModifiers) and its key handling, each key
// does what it does with no lock on, but that with Caps Lock a plain letter arrives in
// the other case and so acts as the other case's row. tests/e2e/locks_test.cpp sends
// a few of the keys through a real X server.
#include "viewer_test.h"

#include "core/model/bindings.h"
#include "core/model/commands.h"

#include <GL/freeglut.h>

#include <string>

namespace {

constexpr int shift = GLUT_ACTIVE_SHIFT, ctrl = GLUT_ACTIVE_CTRL, alt = GLUT_ACTIVE_ALT, super = GLUT_ACTIVE_SUPER;

bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int otherCase(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c >= 'A' && c <= 'Z' ? c + 32 : c; }

// A key as a person presses it: the character of the key alone and the modifiers held.
struct Press {
    int key;
    int held;
};

Press characterPress(const Binding& row)
{
    const int held = row.table == KeyTable::ctrl        ? ctrl
                     : row.table == KeyTable::alt       ? alt
                     : row.table == KeyTable::ctrlShift ? ctrl | shift
                                                        : 0;
    switch (row.key) {
    case '{':
        return {'[', shift};
    case '|':
        return {'\\', shift};
    case '+':
        return {'=', shift};
    }
    if (row.key >= 'A' && row.key <= 'Z') return {row.key + 32, held | shift};
    return {row.key, held};
}

// What the toolkit delivers for a character key on a US keyboard: the character, and
// its modifier bits.
struct Delivered {
    unsigned char key;
    int toolkit;
    bool shiftKeyDown;
};

Delivered deliver(const Press& p, bool numLock, bool capsLock)
{
    int c = p.key;
    if (p.held & shift) c = c == '[' ? '{' : c == '\\' ? '|' : c == '=' ? '+' : isLetter(c) ? c - 32 : c;
    if (capsLock && isLetter(c)) c = otherCase(c);
    if ((p.held & ctrl) && isLetter(c)) c &= 0x1f;
    int toolkit = p.held;
    if (capsLock) toolkit |= shift;
    if (numLock) toolkit |= super;
    return {static_cast<unsigned char>(c), toolkit, (p.held & shift) != 0};
}

const char* lockName(bool numLock, bool capsLock)
{
    return numLock && capsLock ? "Num Lock and Caps Lock" : numLock ? "Num Lock" : capsLock ? "Caps Lock" : "no lock";
}

using LockReadingTest = ViewerTest;

// From the start-up state, the key's command and state against the row it must act as
// (none: nothing changes).
void expectActsAs(Command command, const Binding* row)
{
    const ViewerSnapshot after = captureViewerState();
    restoreViewerState(startupSnapshot);
    if (row && row->edit) {
        applyBinding(viewer, *row);
        EXPECT_EQ(after.run.lastChange.binding, row);
    }
    EXPECT_EQ(command, row ? row->command : Command::none);
    // Undo and redo with no history note only that there was none; Enter opens the
    // typed line.
    viewerRun.lastChange = after.run.lastChange;
    EXPECT_EQ(after.run.typedLine.open, row && row->command == Command::typeLine);
    viewerRun.typedLine = after.run.typedLine;
    EXPECT_TRUE(captureViewerState() == after);
}

TEST_F(LockReadingTest, EveryBindingUnderEveryLockDoesWhatItDoesWithNone)
{
    const BindingTable characters = keyboardBindings(), special = specialBindings();
    for (const bool numLock : {false, true})
        for (const bool capsLock : {false, true}) {
            SCOPED_TRACE(lockName(numLock, capsLock));
            for (std::size_t i = 0; i < characters.count; ++i) {
                const Binding& row = characters.rows[i];
                SCOPED_TRACE(std::string("the row of ") + char(row.key) + " (" + row.help + ")");
                const Binding* acts = &row;
                if (capsLock && row.table == KeyTable::plain && isLetter(row.key))
                    acts = findBinding(characters, KeyTable::plain, otherCase(row.key));
                ASSERT_NE(acts, nullptr);
                const Delivered d = deliver(characterPress(row), numLock, capsLock);
                restoreViewerState(startupSnapshot);
                expectActsAs(keyboardCommand(d.key, heldModifiers(d.toolkit, capsLock, d.shiftKeyDown)), acts);
            }
            for (std::size_t i = 0; i < special.count; ++i) {
                const Binding& row = special.rows[i];
                SCOPED_TRACE(std::string("the special key ") + std::to_string(row.key) + " (" + row.help + ")");
                const int held = row.table == KeyTable::ctrl        ? ctrl
                                 : row.table == KeyTable::alt       ? alt
                                 : row.table == KeyTable::shift     ? shift
                                 : row.table == KeyTable::ctrlShift ? ctrl | shift
                                                                    : 0;
                const int toolkit = held | (capsLock ? shift : 0) | (numLock ? super : 0);
                restoreViewerState(startupSnapshot);
                expectActsAs(specialKeyCommand(row.key, heldModifiers(toolkit, capsLock, (held & shift) != 0)), &row);
            }
            // Shift with Ctrl or Alt, and Ctrl with Alt, stay the plain table: a control
            // code there is no binding, Shift with Alt gives the plain letter (the
            // capital, or with Caps Lock the small one), Shift with an arrow is the arrow.
            const Binding* shiftAltQ = findBinding(characters, KeyTable::plain, capsLock ? 'q' : 'Q');
            const struct {
                Press press;
                const Binding* row;
            } mixes[] = {
                {{'q', shift | ctrl}, nullptr},
                {{'q', ctrl | alt}, nullptr},
                {{'q', shift | alt}, shiftAltQ},
            };
            for (const auto& mix : mixes) {
                SCOPED_TRACE(std::string("q held with ") + std::to_string(mix.press.held));
                const Delivered d = deliver(mix.press, numLock, capsLock);
                restoreViewerState(startupSnapshot);
                expectActsAs(keyboardCommand(d.key, heldModifiers(d.toolkit, capsLock, d.shiftKeyDown)), mix.row);
            }
            const Binding* left = findBinding(special, KeyTable::plain, specialLeft);
            for (const int held : {shift | ctrl, shift}) {
                const int toolkit = held | (numLock ? super : 0);
                restoreViewerState(startupSnapshot);
                expectActsAs(specialKeyCommand(specialLeft, heldModifiers(toolkit, capsLock, true)), left);
            }
            // F4 with Shift and Ctrl or Alt is the plain F4's capture, not their ambient step.
            const Binding* f4 = findBinding(special, KeyTable::plain, specialF4);
            for (const int held : {shift | ctrl, shift | alt}) {
                const int toolkit = held | (numLock ? super : 0);
                restoreViewerState(startupSnapshot);
                expectActsAs(specialKeyCommand(specialF4, heldModifiers(toolkit, capsLock, true)), f4);
            }
        }
}

}  // namespace
