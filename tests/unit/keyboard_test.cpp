#include "viewer_test.h"

#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/model/state.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

constexpr int none = 0;
constexpr int shift = GLUT_ACTIVE_SHIFT;
constexpr int ctrl = GLUT_ACTIVE_CTRL;
constexpr int alt = GLUT_ACTIVE_ALT;

// What freeglut delivers for Ctrl and a letter.
constexpr unsigned char controlCode(char letter) { return static_cast<unsigned char>(letter - 96); }

Scalar materialAmbientRed{"material ambient red", &viewer.currentMaterial.ambient[0], nullptr};
Scalar materialAmbientGreen{"material ambient green", &viewer.currentMaterial.ambient[1], nullptr};
Scalar materialAmbientBlue{"material ambient blue", &viewer.currentMaterial.ambient[2], nullptr};
Scalar materialDiffuseRed{"material diffuse red", &viewer.currentMaterial.diffuse[0], nullptr};
Scalar materialDiffuseGreen{"material diffuse green", &viewer.currentMaterial.diffuse[1], nullptr};
Scalar materialDiffuseBlue{"material diffuse blue", &viewer.currentMaterial.diffuse[2], nullptr};
Scalar materialSpecularRed{"material specular red", &viewer.currentMaterial.specular[0], nullptr};
Scalar materialSpecularGreen{"material specular green", &viewer.currentMaterial.specular[1], nullptr};
Scalar materialSpecularBlue{"material specular blue", &viewer.currentMaterial.specular[2], nullptr};
Scalar materialEmissionRed{"material emission red", &viewer.currentMaterial.emission[0], nullptr};
Scalar materialEmissionGreen{"material emission green", &viewer.currentMaterial.emission[1], nullptr};
Scalar materialEmissionBlue{"material emission blue", &viewer.currentMaterial.emission[2], nullptr};
Scalar shininess{"shininess", &viewer.currentMaterial.shininess, nullptr};
Scalar backgroundRed{"background red", &viewer.backgroundColor[0], nullptr};
Scalar backgroundGreen{"background green", &viewer.backgroundColor[1], nullptr};
Scalar backgroundBlue{"background blue", &viewer.backgroundColor[2], nullptr};
Scalar zoom{"camera distance", &viewer.cameraDistance, nullptr};
Scalar lightAmbientRed{"light ambient red", &viewer.light0.ambient[0], nullptr};
Scalar lightAmbientGreen{"light ambient green", &viewer.light0.ambient[1], nullptr};
Scalar lightAmbientBlue{"light ambient blue", &viewer.light0.ambient[2], nullptr};
Scalar lightDiffuseRed{"light diffuse red", &viewer.light0.diffuse[0], nullptr};
Scalar lightDiffuseGreen{"light diffuse green", &viewer.light0.diffuse[1], nullptr};
Scalar lightDiffuseBlue{"light diffuse blue", &viewer.light0.diffuse[2], nullptr};
Scalar lightSpecularRed{"light specular red", &viewer.light0.specular[0], nullptr};
Scalar lightSpecularGreen{"light specular green", &viewer.light0.specular[1], nullptr};
Scalar lightSpecularBlue{"light specular blue", &viewer.light0.specular[2], nullptr};
Scalar cutoff{"spot cutoff", &viewer.light0.spotCutoff, nullptr};
Scalar exponent{"spot exponent", &viewer.light0.spotExponent, nullptr};
Scalar constantAtt{"constant attenuation", &viewer.light0.constantAttenuation, nullptr};
Scalar linearAtt{"linear attenuation", &viewer.light0.linearAttenuation, nullptr};
Scalar quadraticAtt{"quadratic attenuation", &viewer.light0.quadraticAttenuation, nullptr};
Scalar spotAzimuth{"spotTheta", nullptr, &viewer.spotTheta};
Scalar spotElevation{"spotPhi", nullptr, &viewer.spotPhi};
Scalar distance{"lightDistance", &viewer.lightDistance, nullptr};

struct KeyCase {
    int modifiers;
    unsigned char key;
    const Scalar& variable;
    double before, after;  // before is set first, so edges can be reached directly
};

const KeyCase keyCases[] = {
    // Plain: upper case and { | raise, lower case and [ \ lower.
    {none, 'Q', materialAmbientRed, 0.3, 0.4},
    {none, 'q', materialAmbientRed, 0.3, 0.2},
    {none, 'W', materialAmbientGreen, 0, 0.1},
    {none, 'w', materialAmbientGreen, 0, 0},
    {none, 'E', materialAmbientBlue, 0.95, 1},
    {none, 'e', materialAmbientBlue, 0.05, 0},
    {none, 'T', materialDiffuseRed, 0.6, 0.7},
    {none, 't', materialDiffuseRed, 0.6, 0.5},
    {none, 'Y', materialDiffuseGreen, 1, 1},
    {none, 'y', materialDiffuseGreen, 0.5, 0.4},
    {none, 'U', materialDiffuseBlue, 0, 0.1},
    {none, 'u', materialDiffuseBlue, 0, 0},
    {none, 'O', materialSpecularRed, 0.8, 0.9},
    {none, 'o', materialSpecularRed, 0.8, 0.7},
    {none, 'P', materialSpecularGreen, 0.6, 0.7},
    {none, 'p', materialSpecularGreen, 0.6, 0.5},
    {none, '{', materialSpecularBlue, 0.6, 0.7},
    {none, '[', materialSpecularBlue, 0.6, 0.5},
    {none, '|', shininess, 32, 33},
    {none, '|', shininess, 1000, 1000},
    {none, '\\', shininess, 32, 31},
    {none, '\\', shininess, 1, 1},
    {none, 'A', materialEmissionRed, 0, 0.1},
    {none, 'a', materialEmissionRed, 0.1, 0},
    {none, 'S', materialEmissionGreen, 0, 0.1},
    {none, 's', materialEmissionGreen, 0, 0},
    {none, 'D', materialEmissionBlue, 1, 1},
    {none, 'd', materialEmissionBlue, 0.3, 0.2},
    {none, 'G', backgroundRed, 0, 0.1},
    {none, 'g', backgroundRed, 0, 0},
    {none, 'H', backgroundGreen, 0, 0.1},
    {none, 'h', backgroundGreen, 0.1, 0},
    {none, 'J', backgroundBlue, 0.95, 1},
    {none, 'j', backgroundBlue, 0.5, 0.4},
    {none, '-', zoom, 4, 4.1},
    {none, '-', zoom, 19.95, 20},
    {none, '+', zoom, 4, 3.9},
    {none, '+', zoom, 0.15, 0.1},
    // Shift, Caps Lock (an upper-case letter without Shift, above) and Shift with
    // Alt all reach the plain table.
    {shift, 'Q', materialAmbientRed, 0.3, 0.4},
    {shift | alt, 'Q', materialAmbientRed, 0.3, 0.4},
    {ctrl | alt, 'q', materialAmbientRed, 0.3, 0.2},
    // Ctrl raises the light, from the control code.
    {ctrl, controlCode('q'), lightAmbientRed, 0, 0.1},
    {ctrl, controlCode('w'), lightAmbientGreen, 0, 0.1},
    {ctrl, controlCode('e'), lightAmbientBlue, 0.95, 1},
    {ctrl, controlCode('t'), lightDiffuseRed, 1, 1},
    {ctrl, controlCode('y'), lightDiffuseGreen, 0.5, 0.6},
    {ctrl, controlCode('u'), lightDiffuseBlue, 0.5, 0.6},
    {ctrl, controlCode('a'), lightSpecularRed, 1, 1},
    {ctrl, controlCode('s'), lightSpecularGreen, 0.5, 0.6},
    {ctrl, controlCode('d'), lightSpecularBlue, 0.5, 0.6},
    {ctrl, controlCode('v'), spotElevation, -45, -43},
    {ctrl, controlCode('v'), spotElevation, 359, 1},
    {ctrl, controlCode('b'), spotAzimuth, 225, 227},
    {ctrl, controlCode('b'), spotAzimuth, 359, 1},
    {ctrl, controlCode('b'), spotAzimuth, 358, 360},
    {ctrl, controlCode('c'), cutoff, 180, 180},
    {ctrl, controlCode('c'), cutoff, 179, 180},
    {ctrl, controlCode('c'), cutoff, 1, 3},
    {ctrl, controlCode('x'), exponent, 0, 0.1},
    {ctrl, controlCode('x'), exponent, 10, 10},
    {ctrl, controlCode('j'), constantAtt, 1, 1.1},
    {ctrl, controlCode('j'), constantAtt, 20, 20},
    {ctrl, controlCode('k'), linearAtt, 0, 0.1},
    {ctrl, controlCode('l'), quadraticAtt, 19.95, 20},
    {ctrl, controlCode('m'), distance, 1, 0.9},
    {ctrl, controlCode('m'), distance, 0.15, 0.1},
    {ctrl, controlCode('n'), distance, 1, 1.1},
    {ctrl, controlCode('n'), distance, 19.95, 20},
    // Alt lowers the light, from the letter as delivered.
    {alt, 'q', lightAmbientRed, 0, 0},
    {alt, 'w', lightAmbientGreen, 0.5, 0.4},
    {alt, 'e', lightAmbientBlue, 0.5, 0.4},
    {alt, 't', lightDiffuseRed, 1, 0.9},
    {alt, 'y', lightDiffuseGreen, 1, 0.9},
    {alt, 'u', lightDiffuseBlue, 0.05, 0},
    {alt, 'a', lightSpecularRed, 1, 0.9},
    {alt, 's', lightSpecularGreen, 1, 0.9},
    {alt, 'd', lightSpecularBlue, 0, 0},
    {alt, 'v', spotElevation, -45, 313},
    {alt, 'v', spotElevation, 10, 8},
    {alt, 'b', spotAzimuth, 1, 359},
    {alt, 'b', spotAzimuth, 2, 0},
    {alt, 'c', cutoff, 180, 178},
    {alt, 'c', cutoff, 2, 1},
    {alt, 'x', exponent, 0.5, 0.4},
    {alt, 'x', exponent, 0, 0},
    {alt, 'j', constantAtt, 1, 0.9},
    {alt, 'k', linearAtt, 0.05, 0},
    {alt, 'l', quadraticAtt, 0.5, 0.4},
    // With Caps Lock the letter arrives in upper case: it is still the key pressed.
    {alt, 'Q', lightAmbientRed, 0.5, 0.4},
    {alt, 'C', cutoff, 180, 178},
};

using KeyboardTest = ViewerTest;

TEST_F(KeyboardTest, EachBindingStepsItsVariableWithinItsLimit)
{
    for (const KeyCase& c : keyCases) {
        restoreViewerState(startupSnapshot);
        c.variable.set(c.before);
        const ViewerSnapshot before = captureViewerState();
        keyboardCommand(c.key, c.modifiers);
        const std::string what = std::string(c.variable.name) + " key " +
                                 std::to_string(c.key) + " modifiers " +
                                 std::to_string(c.modifiers);
        EXPECT_NEAR(c.variable.get(), c.after, 1e-5) << what;
        // The readout names the key's variable as the last change.
        EXPECT_EQ(viewerRun.lastChange.kind, ChangeKind::binding) << what;
        c.variable.set(c.before);
        viewerRun.lastChange = before.run.lastChange;
        EXPECT_TRUE(captureViewerState() == before) << what << " changed something else";
    }
}

TEST_F(KeyboardTest, KeysOutsideTheirTableChangeNothing)
{
    const struct {
        int modifiers;
        unsigned char key;
    } cases[] = {
        {shift | ctrl, controlCode('q')},  // Shift+Ctrl: plain table, a control code
        {ctrl, 'q'},                       // a letter that is no control code
        {alt, 'm'},                        // Alt has no light distance
        {alt, 'n'},
        {alt, 'M'},
        {none, 'z'},
        {none, ' '},
        {ctrl, controlCode('g')},          // Ctrl binds no g
        {alt, '|'},
    };
    for (const auto& c : cases) {
        const ViewerSnapshot before = captureViewerState();
        keyboardCommand(c.key, c.modifiers);
        EXPECT_TRUE(captureViewerState() == before)
            << "key " << int(c.key) << " modifiers " << c.modifiers;
    }
}

// With Caps Lock on, the toolkit reports Shift for every key; Num Lock adds its own
// bit. Neither lock is a modifier: the table follows the keys held.
TEST(HeldModifiers, LocksNeverChooseTheTable)
{
    constexpr int super = GLUT_ACTIVE_SUPER;
    const struct {
        int toolkit;
        bool capsLocked, shiftKeyDown;
        int held;
        KeyTable table;
    } cases[] = {
        {none, false, false, none, KeyTable::plain},
        {ctrl, false, false, ctrl, KeyTable::ctrl},
        {alt, false, false, alt, KeyTable::alt},
        {shift | ctrl, false, false, shift | ctrl, KeyTable::plain},
        {ctrl | alt, false, false, ctrl | alt, KeyTable::plain},
        // Num Lock.
        {ctrl | super, false, false, ctrl, KeyTable::ctrl},
        {alt | super, false, false, alt, KeyTable::alt},
        {super, false, false, none, KeyTable::plain},
        {shift | alt | super, false, true, shift | alt, KeyTable::plain},
        // Caps Lock: Shift counts only while a Shift key is down.
        {shift, true, false, none, KeyTable::plain},
        {shift | ctrl, true, false, ctrl, KeyTable::ctrl},
        {shift | alt, true, false, alt, KeyTable::alt},
        {shift | ctrl, true, true, shift | ctrl, KeyTable::plain},
        {shift | alt, true, true, shift | alt, KeyTable::plain},
        {shift | ctrl | alt, true, false, ctrl | alt, KeyTable::plain},
        {shift | ctrl | super, true, false, ctrl, KeyTable::ctrl},
        // Without Caps Lock the toolkit's Shift is the event's own, whatever the
        // server says of the keys by the time it is asked.
        {shift | ctrl, false, false, shift | ctrl, KeyTable::plain},
        {ctrl, true, true, ctrl, KeyTable::ctrl},
    };
    for (const auto& c : cases) {
        const int held = heldModifiers(c.toolkit, c.capsLocked, c.shiftKeyDown);
        EXPECT_EQ(held, c.held) << c.toolkit << " " << c.capsLocked << " " << c.shiftKeyDown;
        EXPECT_EQ(selectKeyTable(held), c.table) << c.toolkit << " " << c.capsLocked << " " << c.shiftKeyDown;
    }
}

// Repeated presses, in the variables' own float and double arithmetic.
TEST_F(KeyboardTest, RepeatedLoweringLeavesTheFloatResidues)
{
    for (int i = 0; i < 3; ++i) keyboardCommand('q', none);
    EXPECT_EQ(viewer.currentMaterial.ambient[0], std::ldexp(1.0f, -26));
    keyboardCommand('q', none);
    EXPECT_EQ(viewer.currentMaterial.ambient[0], 0);

    for (int i = 0; i < 6; ++i) keyboardCommand('t', none);
    EXPECT_GT(viewer.currentMaterial.diffuse[0], 0);
    EXPECT_NEAR(viewer.currentMaterial.diffuse[0], 1.49e-8, 0.01e-8);
    keyboardCommand('t', none);
    EXPECT_EQ(viewer.currentMaterial.diffuse[0], 0);
}

TEST_F(KeyboardTest, RepeatedRaisingClampsExactlyAtTheLimit)
{
    float seen[5];
    for (float& v : seen) {
        keyboardCommand('T', none);
        v = viewer.currentMaterial.diffuse[0];
    }
    EXPECT_LT(seen[2], 1);
    EXPECT_EQ(seen[3], 1);  // the fourth sum exceeds 1 by rounding
    EXPECT_EQ(seen[4], 1);

    for (int i = 0; i < 100; ++i) keyboardCommand('+', none);
    EXPECT_EQ(viewer.cameraDistance, 0.1f);
    for (int i = 0; i < 300; ++i) keyboardCommand('-', none);
    EXPECT_EQ(viewer.cameraDistance, 20);
    for (int i = 0; i < 1100; ++i) keyboardCommand('|', none);
    EXPECT_EQ(viewer.currentMaterial.shininess, 1000);
}

TEST_F(KeyboardTest, CutoffWalksDownToOneAndBackUpTo180)
{
    for (int expected = 178; expected >= 2; expected -= 2) {
        keyboardCommand('c', alt);
        ASSERT_EQ(viewer.light0.spotCutoff, expected);
    }
    keyboardCommand('c', alt);
    EXPECT_EQ(viewer.light0.spotCutoff, 1);
    keyboardCommand('c', alt);
    EXPECT_EQ(viewer.light0.spotCutoff, 1);
    for (int expected = 3; expected <= 179; expected += 2) {
        keyboardCommand(controlCode('c'), ctrl);
        ASSERT_EQ(viewer.light0.spotCutoff, expected);
    }
    keyboardCommand(controlCode('c'), ctrl);
    EXPECT_EQ(viewer.light0.spotCutoff, 180);
}

// Every cutoff and shininess that the keys reach, down to the lower limit and up to
// the upper, is drawn as OpenGL takes it: a cutoff of 0 to 90 as it is and any larger
// one as 180, a shininess of more than 128 as 128. (gl_tests draws the edges.)
TEST_F(KeyboardTest, EveryCutoffAndShininessTheKeysReachIsDrawnAsOpenGLTakesIt)
{
    std::set<float> cutoffs, shininesses;
    const auto seeCutoff = [&cutoffs] {
        const float stored = viewer.light0.spotCutoff;
        cutoffs.insert(stored);
        EXPECT_EQ(drawnSpotCutoff(stored), stored <= 90 ? stored : 180) << "stored " << stored;
    };
    const auto seeShininess = [&shininesses] {
        const float stored = viewer.currentMaterial.shininess;
        shininesses.insert(stored);
        EXPECT_EQ(drawnShininess(stored), stored <= 128 ? stored : 128) << "stored " << stored;
    };
    seeCutoff();
    for (int i = 0; i < 90; ++i) {
        keyboardCommand('c', alt);
        seeCutoff();
    }
    for (int i = 0; i < 90; ++i) {
        keyboardCommand(controlCode('c'), ctrl);
        seeCutoff();
    }
    seeShininess();
    for (int i = 0; i < 968; ++i) {
        keyboardCommand('|', none);
        seeShininess();
    }
    for (int i = 0; i < 999; ++i) {
        keyboardCommand('\\', none);
        seeShininess();
    }
    // 180, the even cutoffs from 178 down, 1, and the odd ones from 3 up; 1 to 1000.
    EXPECT_EQ(cutoffs.size(), 180u);
    EXPECT_EQ(*cutoffs.begin(), 1);
    EXPECT_EQ(*cutoffs.rbegin(), 180);
    EXPECT_EQ(shininesses.size(), 1000u);
    EXPECT_EQ(*shininesses.begin(), 1);
    EXPECT_EQ(*shininesses.rbegin(), 1000);
}

// Every character code with every mix of Shift, Ctrl and Alt: at most the one
// variable of the table's row changes, in the row's direction, within its limits.
TEST_F(KeyboardTest, EveryCodeWithEveryModifierMixKeepsTheRules)
{
    int acting = 0, commands = 0;
    for (int mods = 0; mods < 8; ++mods) {
        for (int code = 0; code < 256; ++code) {
            restoreViewerState(startupSnapshot);
            const ViewerSnapshot before = captureViewerState();
            const KeyTable table = selectKeyTable(mods);
            int letter = table == KeyTable::ctrl ? (code + 96) & 0xff : code;
            if (table == KeyTable::alt && code >= 'A' && code <= 'Z') letter = code + 32;
            const Binding* row = findBinding(keyboardBindings(), table, letter);
            // Ctrl with Shift has rows of its own before the plain table's.
            if (mods == (shift | ctrl))
                if (const Binding* own = findBinding(keyboardBindings(), KeyTable::ctrlShift, (code + 96) & 0xff))
                    row = own;
            const Command command = keyboardCommand(static_cast<unsigned char>(code), mods);
            if (row && row->command == Command::typeLine) {
                // Enter, alone or with Shift, opens the typed line and changes nothing
                // else; with Ctrl or Alt as well (Ctrl+Shift+m, Ctrl+Alt+m) it does nothing.
                const bool opens = (mods & (ctrl | alt)) == 0;
                commands += opens;
                EXPECT_EQ(command, opens ? Command::typeLine : Command::none) << code << " " << mods;
                EXPECT_EQ(viewerRun.typedLine.open, opens) << code << " " << mods;
                viewerRun.typedLine = before.run.typedLine;
                EXPECT_TRUE(captureViewerState() == before) << code << " " << mods;
                continue;
            }
            if (row && !row->edit) {
                // Undo and redo, with no history: nothing changes but the readout's word.
                ++commands;
                EXPECT_EQ(command, row->command) << code << " " << mods;
                EXPECT_TRUE(viewerRun.lastChange.kind == ChangeKind::nothingToUndo || viewerRun.lastChange.kind == ChangeKind::nothingToRedo);
                viewerRun.lastChange = before.run.lastChange;
                EXPECT_TRUE(captureViewerState() == before) << code << " " << mods;
                continue;
            }
            EXPECT_EQ(command, Command::none) << code << " " << mods;
            if (!row) {
                EXPECT_TRUE(captureViewerState() == before) << code << " " << mods;
                continue;
            }
            restoreViewerState(before);
            const double old = parameterValue(viewer, *row->edit, row->part);
            keyboardCommand(static_cast<unsigned char>(code), mods);
            ++acting;
            const Parameter& p = *row->edit;
            const double now = parameterValue(viewer, p, row->part);
            if (p.limit == Limit::clamp) {
                EXPECT_LE(now, p.max);
                EXPECT_GE(now, p.min);
                EXPECT_TRUE(row->sign > 0 ? now >= old : now <= old) << code << " " << mods;
            } else {
                // A wrap brings the value back below 360 going up, above 0 going down.
                EXPECT_TRUE(row->sign > 0 ? now <= 360 : now >= 0) << code << " " << mods;
            }
            if (p.kind == ParameterKind::angle)
                parameterDoubles(viewer, p)[row->part] = old;
            else
                parameterFloats(viewer, p)[row->part] = static_cast<float>(old);
            EXPECT_EQ(viewerRun.lastChange.binding, row) << code << " " << mods;
            viewerRun.lastChange = before.run.lastChange;
            EXPECT_TRUE(captureViewerState() == before) << code << " " << mods;
        }
    }
    // Plain-table rows act for none and Shift and every mix but exact Ctrl or Alt
    // (6 mixes of 34 rows); Ctrl's 18 once each, Alt's 16 letters in either case.
    EXPECT_EQ(acting, 6 * 34 + 18 + 2 * 16);
    // Ctrl+z and Ctrl+Shift+z; Enter alone and with Shift.
    EXPECT_EQ(commands, 2 + 2);
}

// The help texts come from the rows: each names the key that its row binds.
TEST(Bindings, HelpTextsNameTheirKeysInTheirGroups)
{
    int counts[5] = {};
    std::set<std::string> texts;
    const BindingTable table = keyboardBindings();
    for (std::size_t i = 0; i < table.count; ++i) {
        const Binding& b = table.rows[i];
        ++counts[static_cast<int>(b.group)];
        texts.insert(b.help);
        if (b.key == 13) {
            EXPECT_EQ(std::string(b.help).substr(0, 8), "Enter - ") << b.help;
            continue;
        }
        if (b.group == HelpGroup::moreKeys) {
            // "Ctrl+z - ..." and "Ctrl+Shift+z - ...": the modifiers are named.
            const std::string named = b.table == KeyTable::ctrl ? "Ctrl+" : "Ctrl+Shift+";
            EXPECT_EQ(std::string(b.help).substr(0, named.size() + 4), named + char(b.key) + " - ") << b.help;
            continue;
        }
        const char label = b.help[0];
        const std::string rest = b.help + 1;
        EXPECT_EQ(rest.substr(0, 3), " - ") << b.help;
        // In "Shift + Key" the letter is pressed with Shift; { and | already are.
        const char pressed = b.group == HelpGroup::shiftKey && label >= 'a' && label <= 'z'
                                 ? static_cast<char>(label - 32)
                                 : label;
        EXPECT_EQ(b.key, pressed) << b.help;
        const bool raises = rest.find("Increase") != std::string::npos ||
                            rest.find("Zoom Out") != std::string::npos ||
                            rest.find("Move Light Out") != std::string::npos;
        EXPECT_EQ(b.sign > 0, raises) << b.help;
    }
    const BindingTable special = specialBindings();
    for (std::size_t i = 0; i < special.count; ++i) {
        ++counts[static_cast<int>(special.rows[i].group)];
        texts.insert(special.rows[i].help);
    }
    EXPECT_EQ(counts[static_cast<int>(HelpGroup::keyOnly)], 29);
    EXPECT_EQ(counts[static_cast<int>(HelpGroup::shiftKey)], 17);
    EXPECT_EQ(counts[static_cast<int>(HelpGroup::ctrlKey)], 27);
    EXPECT_EQ(counts[static_cast<int>(HelpGroup::altKey)], 19);
    EXPECT_EQ(counts[static_cast<int>(HelpGroup::moreKeys)], 13);
    EXPECT_EQ(texts.size(), table.count + special.count) << "help texts repeat";
}

}  // namespace
