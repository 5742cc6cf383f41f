// Keys with Num Lock, Caps Lock or both on, through real X key events and the real
// lock state of the X server: a few bindings of each table, and mixes that fall into
// the plain table, do what they do with no lock on. Caps Lock only changes what
// a plain letter is: it arrives in upper case without Shift, so it raises, and with
// Shift it arrives in lower case and lowers.
//
// What a key does is taken from the viewer's own binding rows and steps, applied to
// this process's copy of the viewer state (the unit tests pin the rows themselves);
// after every key the program's four reports must equal the ones this copy gives.
#include "viewer_fixture.h"

#include "core/model/history.h"

#include "support/view_math.h"
#include "support/viewer_state.h"
#include "core/model/bindings.h"
#include "core/text/report.h"
#include "core/model/state.h"

#include <GL/freeglut_std.h>

#include <sstream>

namespace {

// The locks are the X server's, so they go off again however a test ends.
class LockGuard {
public:
    explicit LockGuard(XSession& x) : x(x) {}
    ~LockGuard()
    {
        setLock(x, XK_Caps_Lock, false);
        setLock(x, XK_Num_Lock, false);
    }

private:
    XSession& x;
};

// A key as a person presses it: the unshifted keysym and the modifier keys held.
struct Press {
    unsigned long keysym;
    unsigned modifiers;
};

bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int lowerCase(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
int upperCase(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

unsigned long specialKeysym(int key)
{
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12) return XK_F1 + (key - GLUT_KEY_F1);
    const struct {
        int key;
        unsigned long keysym;
    } others[] = {{GLUT_KEY_PAGE_UP, XK_Prior}, {GLUT_KEY_PAGE_DOWN, XK_Next}, {GLUT_KEY_HOME, XK_Home},
                  {GLUT_KEY_END, XK_End},       {GLUT_KEY_INSERT, XK_Insert}};
    for (const auto& o : others)
        if (o.key == key) return o.keysym;
    // GLUT and X both order the arrows Left, Up, Right, Down.
    return XK_Left + (key - GLUT_KEY_LEFT);
}

// The keys that press a character row: a capital or a shifted symbol is the key
// below it with Shift; '+' is left to the driver, which adds the Shift it needs.
Press characterPress(const Binding& row)
{
    const unsigned table = row.table == KeyTable::ctrl        ? controlKey
                           : row.table == KeyTable::alt       ? altKey
                           : row.table == KeyTable::ctrlShift ? controlKey | shiftKey
                                                              : noModifiers;
    switch (row.key) {
    case '{':
        return {XK_bracketleft, shiftKey};
    case '|':
        return {XK_backslash, shiftKey};
    case '+':
        return {XK_plus, noModifiers};
    case enterKey:
        return {XK_Return, noModifiers};
    }
    if (row.key >= 'A' && row.key <= 'Z') return {static_cast<unsigned long>(lowerCase(row.key)), shiftKey};
    return {static_cast<unsigned long>(row.key), table};
}

const char* lockName(bool numLock, bool capsLock)
{
    return numLock && capsLock ? "Num Lock and Caps Lock" : numLock ? "Num Lock" : capsLock ? "Caps Lock" : "no lock";
}

std::string keyName(const Press& p)
{
    std::string name;
    if (p.modifiers & shiftKey) name += "Shift+";
    if (p.modifiers & controlKey) name += "Ctrl+";
    if (p.modifiers & altKey) name += "Alt+";
    return name + (p.keysym < 0x100 ? std::string(1, static_cast<char>(p.keysym)) : "keysym " + std::to_string(p.keysym));
}

std::vector<std::string> lines(void (*write)(std::ostream&))
{
    std::ostringstream out;
    write(out);
    std::vector<std::string> result;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line) && !line.empty();) result.push_back(line);
    return result;
}

class LockTest : public ViewerTest {
protected:
    // The four reports of this process's copy of the state.
    Reports expectedReports()
    {
        return {lines(writeSceneAmbient), lines(writeBackground), lines(writeMaterial), lines(writeLight)};
    }

    // A frame drawn after every key sent so far.
    void frameAfterTheKeys(RgbImage& image) { ASSERT_TRUE(waitForRedraw(x, window, image)) << "no frame"; }

    // Presses the key and checks it against the row it must act as (none: nothing).
    // The camera's rows show only in the picture, the others only in the reports.
    //
    // With Caps Lock on, the program asks the X server whether a Shift key is down
    // when it handles the key, and a Shift released in between would not count; as a
    // person's hand does, Shift stays down until the program has answered. The
    // reports can be read meanwhile, since with Shift every key is in the plain table.
    void check(const Press& press, const Binding* row)
    {
        SCOPED_TRACE(keyName(press));
        using P = ParameterId;
        const auto edits = [row](std::initializer_list<ParameterId> ids) {
            for (ParameterId id : ids)
                if (row && row->edit == &parameter(id)) return true;
            return false;
        };
        const bool camera = edits({P::cameraAzimuth, P::cameraElevation, P::cameraDistance});
        const bool placed = edits({P::lightAzimuth, P::lightElevation, P::spotAzimuth, P::spotElevation, P::lightDistance});
        RgbImage before;
        if (camera) frameAfterTheKeys(before);
        // This process keeps the same history as the program, so that Ctrl+z and
        // Ctrl+Shift+z have their model too.
        const ViewerState unchanged = viewer;
        if (row && row->command == Command::undo) {
            undoChange();
        } else if (row && row->command == Command::redo) {
            redoChange();
        } else if (row) {
            applyBinding(viewer, *row);
            recordChange(unchanged, {ChangeKind::binding, row, 0});
        }
        const bool holdShift = (press.modifiers & shiftKey) != 0;
        if (holdShift) {
            ASSERT_TRUE(holdModifiers(x, window, press.keysym, press.modifiers)) << "no key";
            ASSERT_TRUE(tapKeyAlone(x, window, press.keysym));
        } else {
            ASSERT_TRUE(tapKey(x, window, press.keysym, press.modifiers)) << "no key";
        }
        // The reports answer in the order of the keys; the light's place and the
        // camera need a frame drawn after the key.
        RgbImage image;
        if (camera || placed) frameAfterTheKeys(image);
        const Reports reports = HasFatalFailure() ? Reports{} : allReports();
        if (holdShift) {
            ASSERT_TRUE(releaseModifiers(x, press.keysym, press.modifiers));
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(reports, expectedReports());
        if (camera) {
            EXPECT_GT(countDifferentPixels(image, before, 0), 0) << "the camera did not move";
        }
    }

    // A few keys of each kind under the locks: a small and a capital letter of the
    // plain table, a letter with Ctrl, one with Alt and Ctrl+Shift's own, an arrow (the
    // camera), an edit of Ctrl's and Alt's special rows, and two mixes that fall into
    // the plain table. The whole table under every lock is tests/unit/locks_test.cpp's.
    void someKeys(bool numLock, bool capsLock)
    {
        LockGuard guard(x);
        ASSERT_TRUE(setLock(x, XK_Num_Lock, numLock));
        ASSERT_TRUE(setLock(x, XK_Caps_Lock, capsLock));
        SCOPED_TRACE(lockName(numLock, capsLock));
        restoreViewerState(startupViewerState());
        ASSERT_EQ(allReports(), expectedReports());

        const BindingTable characters = keyboardBindings();
        const auto first = [](BindingTable t, KeyTable table, bool (*fits)(const Binding&)) {
            for (std::size_t i = 0; i < t.count; ++i)
                if (t.rows[i].table == table && fits(t.rows[i])) return &t.rows[i];
            return static_cast<const Binding*>(nullptr);
        };
        const auto small = [](const Binding& b) { return b.key >= 'a' && b.key <= 'z'; };
        const auto capital = [](const Binding& b) { return b.key >= 'A' && b.key <= 'Z'; };
        const auto edit = [](const Binding& b) { return b.edit != nullptr; };
        for (const Binding* row : {first(characters, KeyTable::plain, small), first(characters, KeyTable::plain, capital),
                                   first(characters, KeyTable::ctrl, edit), first(characters, KeyTable::alt, edit),
                                   first(characters, KeyTable::ctrlShift, [](const Binding&) { return true; })}) {
            ASSERT_NE(row, nullptr);
            // With Caps Lock a plain letter arrives in the other case.
            const Binding* acts = row;
            if (capsLock && row->table == KeyTable::plain && isLetter(row->key)) {
                const int other = row->key >= 'a' ? upperCase(row->key) : lowerCase(row->key);
                acts = findBinding(characters, KeyTable::plain, other);
                ASSERT_NE(acts, nullptr) << "no row for " << char(other);
            }
            check(characterPress(*row), acts);
            if (HasFatalFailure()) return;
        }

        const BindingTable special = specialBindings();
        for (const Binding* row : {findBinding(special, KeyTable::plain, GLUT_KEY_LEFT),
                                   first(special, KeyTable::ctrl, edit), first(special, KeyTable::alt, edit)}) {
            ASSERT_NE(row, nullptr);
            const unsigned modifiers = row->table == KeyTable::ctrl  ? controlKey
                                       : row->table == KeyTable::alt ? altKey
                                                                     : noModifiers;
            check({specialKeysym(row->key), modifiers}, row);
            if (HasFatalFailure()) return;
        }

        // Shift with Alt gives the plain letter (the capital, or with Caps Lock the
        // small one), Shift+Left is Left.
        const struct {
            Press press;
            const Binding* row;
        } mixes[] = {
            {{XK_q, shiftKey | altKey}, findBinding(characters, KeyTable::plain, capsLock ? 'q' : 'Q')},
            {{XK_Left, shiftKey}, findBinding(special, KeyTable::plain, GLUT_KEY_LEFT)},
        };
        for (const auto& mix : mixes) {
            check(mix.press, mix.row);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(lockOn(x, XK_Num_Lock), numLock);
        EXPECT_EQ(lockOn(x, XK_Caps_Lock), capsLock);
    }
};

TEST_F(LockTest, KeysWithNumLock) { someKeys(true, false); }

TEST_F(LockTest, KeysWithCapsLock) { someKeys(false, true); }

TEST_F(LockTest, KeysWithNumLockAndCapsLock) { someKeys(true, true); }

// And the same keys with no lock, against which the three above are read.
TEST_F(LockTest, KeysWithNoLock) { someKeys(false, false); }

}  // namespace
