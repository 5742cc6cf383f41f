#include "core/numbers/number_text.h"
#include "viewer_test.h"

#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/model/menu_entries.h"
#include "core/model/run.h"
#include "core/text/readout.h"
#include "core/text/readout_layout.h"
#include "core/text/card_layout.h"
#include "core/text/bars_legend.h"
#include "core/explain/term_bars.h"
#include "core/text/text_image.h"
#include "core/text/report.h"
#include "core/setup/setup_file.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <string>

namespace {

constexpr int none = 0;
constexpr int shift = GLUT_ACTIVE_SHIFT;
constexpr int ctrl = GLUT_ACTIVE_CTRL;
constexpr int alt = GLUT_ACTIVE_ALT;

unsigned char controlCode(char letter) { return static_cast<unsigned char>(letter - 96); }

using ReadoutTest = ViewerTest;

std::string headline() { return readoutLines().front(); }

// A key of every table, as the callbacks deliver it.
TEST_F(ReadoutTest, TheHeadlineNamesWhatTheLastKeyChangedWithItsLimits)
{
    const struct {
        bool special;
        int key, modifiers;
        const char* headline;
    } cases[] = {
        {false, 'q', none, "Material Ambient Red 0.2 (0 to 1)"},
        {false, 'Q', shift, "Material Ambient Red 0.4 (0 to 1)"},
        {false, '|', shift, "Material Shininess 33 (1 to 1000)"},
        {false, 'j', none, "Background Color Blue 0 (0 to 1)"},
        {false, '+', none, "Camera Distance 3.9 (0.1 to 20)"},
        {false, controlCode('t'), ctrl, "Light Diffuse Red 1 (0 to 1)"},
        {false, controlCode('m'), ctrl, "Light Distance 0.9 (0.1 to 20)"},
        {false, controlCode('v'), ctrl, "Light Vertical Angle (Spot Elevation) -43 (wraps at 0 and 360)"},
        {false, controlCode('l'), ctrl, "Spot Attenuation Quadratic 0.1 (0 to 20)"},
        {false, 'c', alt, "Spot Cutoff 178 (1 to 180), drawn as 180"},
        {false, 'b', alt, "Light Horizontal Angle (Spot Azimuth) 223, or -137 (wraps at 0 and 360)"},
        {false, 'x', alt, "Spot Exponent 0 (0 to 10)"},
        {true, GLUT_KEY_LEFT, none, "Camera Azimuth 28 (wraps at 0 and 360)"},
        {true, GLUT_KEY_UP, shift, "Camera Elevation 8 (-90 to 90)"},
        {true, GLUT_KEY_LEFT, ctrl, "Light Azimuth 47 (wraps at 0 and 360)"},
        {true, GLUT_KEY_DOWN, ctrl, "Light Elevation 43 (wraps at 0 and 360)"},
        {true, GLUT_KEY_F4, ctrl, "Scene Ambient Red 0.3 (0 to 1)"},
        {true, GLUT_KEY_F6, alt, "Scene Ambient Blue 0.1 (0 to 1)"},
        {true, GLUT_KEY_HOME, none, "View pixels (vertices, pixels, difference, split, side by side)"},
        {true, GLUT_KEY_END, none, "Mesh and Normals on (on or off)"},
        {true, GLUT_KEY_PAGE_UP, none, "Mesh Detail 2 (1/8 to 8)"},
        {true, GLUT_KEY_PAGE_DOWN, none, "Mesh Detail 1/2 (1/8 to 8)"},
        {true, GLUT_KEY_INSERT, shift, "Floor on (on or off)"},
    };
    for (const auto& c : cases) {
        restoreViewerState(startupSnapshot);
        if (c.special)
            specialKeyCommand(c.key, c.modifiers);
        else
            keyboardCommand(static_cast<unsigned char>(c.key), c.modifiers);
        EXPECT_EQ(headline(), c.headline) << "key " << c.key << " modifiers " << c.modifiers;
    }
}

// Every row of every table names its variable, and the headline shows the value as
// the reports print it.
TEST_F(ReadoutTest, EveryBindingHasANameAndItsValue)
{
    for (BindingTable table : {keyboardBindings(), specialBindings()}) {
        for (std::size_t i = 0; i < table.count; ++i) {
            const Binding& b = table.rows[i];
            // The rows of words have their own cases above.
            if (!b.edit || b.edit->kind == ParameterKind::words || b.edit->kind == ParameterKind::onOff) continue;
            restoreViewerState(startupSnapshot);
            viewerRun.lastChange = {ChangeKind::binding, &b, 0};
            const std::string line = headline();
            const double value = parameterValue(viewer, *b.edit, b.part);
            const std::string shown = " " + formatValue(float(value));
            std::size_t at = line.find(shown + " (");
            if (at == std::string::npos) at = line.find(shown + ", or ");
            ASSERT_NE(at, std::string::npos) << b.help << ": " << line;
            EXPECT_GT(at, 4u) << b.help << ": no name in " << line;
            // The value is named as its help entry names it ("v - Increase Light
            // Vertical Angle"), where the entry names one.
            const std::string help = b.help;
            for (const std::string verb : {" - Increase ", " - Decrease "}) {
                const std::size_t named = help.find(verb);
                if (named != std::string::npos) {
                    EXPECT_EQ(line.rfind(help.substr(named + verb.size()) + " ", 0), 0u) << b.help << ": " << line;
                }
            }
        }
    }
}

// The single-precision steps leave residues that the readout, as the reports, hides
// and the setup file keeps; an angle that wraps shows its direction between -180 and
// 180 as well.
TEST_F(ReadoutTest, ValuesShowAsTheReportsPrintThem)
{
    const struct {
        bool special;
        int key, modifiers, presses;
        const char* headline;
        const char* setupLine;  // of the value, in full
    } cases[] = {
        {false, '+', none, 25, "Camera Distance 1.5 (0.1 to 20)", "camera distance: 1.5000018"},
        {false, controlCode('m'), ctrl, 5, "Light Distance 0.5 (0.1 to 20)", "light distance: 0.4999999"},
        // From -45 down by 2: -47 wraps to 313, and 24 more presses make 265.
        {false, 'v', alt, 25, "Light Vertical Angle (Spot Elevation) 265, or -95 (wraps at 0 and 360)",
         "light spot elevation: 265"},
        {true, GLUT_KEY_RIGHT, none, 76, "Camera Azimuth 182, or -178 (wraps at 0 and 360)", "camera azimuth: 182"},
        {true, GLUT_KEY_RIGHT, none, 75, "Camera Azimuth 180 (wraps at 0 and 360)", "camera azimuth: 180"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        restoreViewerState(startupSnapshot);
        for (int i = 0; i < c.presses; ++i)
            if (c.special)
                specialKeyCommand(c.key, c.modifiers);
            else
                keyboardCommand(static_cast<unsigned char>(c.key), c.modifiers);
        EXPECT_EQ(headline(), c.headline);
        EXPECT_NE(formatSetup(viewer).find(std::string("\n") + c.setupLine + "\n"), std::string::npos)
            << formatSetup(viewer);
    }
    // The settings' angles too, as the reports print them.
    viewer.cameraTheta = 30.0000001;
    EXPECT_EQ(readoutLines()[8], "camera\tat 30, 10   distance 4");
}

TEST_F(ReadoutTest, DrawnValuesShowWhereOpenGLIsSentAnother)
{
    const struct {
        float cutoff, shininess;
        const char* cutoffLine;
        const char* shininessLine;
    } cases[] = {
        {180, 32, "cutoff 180", "shininess 32"},
        {90, 128, "cutoff 90", "shininess 128"},
        {92, 129, "cutoff 92, drawn as 180", "shininess 129, drawn as 128"},
        {179, 1000, "cutoff 179, drawn as 180", "shininess 1000, drawn as 128"},
        // Six digits, as the reports print them, but where they would be drawn
        // otherwise than the value: 90.00001 is no 90, but drawn as 180; 128.00002 is
        // drawn as 128 as 128 is; 89.99999 is drawn as itself, next to 90.
        {90.00001f, 128.00002f, "cutoff 90.00001, drawn as 180", "shininess 128"},
        {89.99999f, 128.5f, "cutoff 90", "shininess 128.5, drawn as 128"},
        {100.000008f, 127.99999f, "cutoff 100, drawn as 180", "shininess 128"},
    };
    for (const auto& c : cases) {
        viewer.light0.spotCutoff = c.cutoff;
        viewer.currentMaterial.shininess = c.shininess;
        const std::vector<std::string> lines = readoutLines();
        bool cutoff = false, shininess = false;
        for (const std::string& line : lines) {
            cutoff = cutoff || line.find("\t" + std::string(c.cutoffLine) + "   ") != std::string::npos;
            shininess = shininess || line.find("\t" + std::string(c.shininessLine) + "   ") == 0;
        }
        EXPECT_TRUE(cutoff) << c.cutoffLine;
        EXPECT_TRUE(shininess) << c.shininessLine;
    }
}

TEST_F(ReadoutTest, DragsAndMenuChoicesAreNamedToo)
{
    EXPECT_EQ(headline(), "Settings at start-up");
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    mouseMotionCommand(101, 100);  // half a pixel: no turn, no change
    EXPECT_EQ(headline(), "Settings at start-up");
    mouseMotionCommand(121, 96);
    const std::vector<std::string> dragged = readoutLines();
    EXPECT_EQ(dragged[0], "Camera Azimuth 40 (wraps at 0 and 360)");
    EXPECT_EQ(dragged[1], "Camera Elevation 8 (-90 to 90)");

    const struct {
        int value;
        const char* headline;
    } choices[] = {
        {menuBrass, "Material set to Brass"},
        {menuHelp, "Material set to Brass"},  // a help entry changes nothing
        {menuFirstMaterial, "Material set to Emerald"},
        {menuFirstMaterial + 23, "Material set to Yellow Rubber"},
        {menuFirstMaterial + 24, "Material set to Yellow Rubber"},  // no such entry: nothing changes
        {menuRedPlastic, "Material set to Red Plastic"},
        {menuResetLight, "Light reset"},
        {menuFlatShading, "Flat shading"},
        {menuInfiniteViewer, "Infinite viewer"},
        {menuOneSidedLighting, "One-sided lighting"},
        {menuDirectionalLight, "Directional light"},
        {menuSmoothShading, "Smooth shading"},
    };
    for (const auto& c : choices) {
        menuChoice(c.value);
        EXPECT_EQ(headline(), c.headline) << c.value;
    }
    // A command key (a report) leaves the last change as it was.
    specialKeyCommand(GLUT_KEY_F9, none);
    EXPECT_EQ(headline(), "Smooth shading");
    EXPECT_EQ(readoutLines()[3], "\tshininess 32   smooth shading");
    menuChoice(menuFlatShading);
    EXPECT_EQ(readoutLines()[3], "\tshininess 32   flat shading");
    // The light model's line follows the settings lines, before the notes.
    const auto lineAfterTheScene = [] {
        const std::vector<std::string> lines = readoutLines();
        const auto scene = std::find(lines.begin(), lines.end(), "scene\tambient 0.2 0.2 0.2   background 0 0 0");
        return scene == lines.end() || scene + 1 == lines.end() ? std::string() : *(scene + 1);
    };
    EXPECT_EQ(lineAfterTheScene(), "\tinfinite viewer   one-sided lighting   directional light");
    menuChoice(menuLocalViewer);
    menuChoice(menuTwoSidedLighting);
    EXPECT_EQ(lineAfterTheScene(), "\tlocal viewer   two-sided lighting   directional light");
    // All three as at start-up: the readout is as it was before the light model.
    menuChoice(menuPositionalLight);
    EXPECT_EQ(lineAfterTheScene().rfind("note\t", 0), 0u) << lineAfterTheScene();
    viewerRun.lastChange = {ChangeKind::setupReloaded, nullptr, 0};  // as F6 notes a setup it took
    EXPECT_EQ(headline(), "Setup reloaded from VarnoltSetup.txt");
}

// Ctrl+z and Ctrl+Shift+z say what they changed back or again, from the value that
// they left to the value now.
TEST_F(ReadoutTest, UndoAndRedoNameTheirStepFromAndTo)
{
    keyboardCommand(controlCode('z'), ctrl);
    EXPECT_EQ(headline(), "Nothing to undo");
    keyboardCommand(controlCode('z'), shift | ctrl);
    EXPECT_EQ(headline(), "Nothing to redo");

    keyboardCommand('c', alt);
    keyboardCommand(controlCode('z'), ctrl);
    EXPECT_EQ(headline(), "Undone: Spot Cutoff 178 to 180");
    keyboardCommand(controlCode('z'), shift | ctrl);
    EXPECT_EQ(headline(), "Redone: Spot Cutoff 180 to 178");

    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    mouseMotionCommand(120, 104);
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_UP, 120, 104);
    keyboardCommand(controlCode('z'), ctrl);
    const std::vector<std::string> lines = readoutLines();
    EXPECT_EQ(lines[0], "Undone: Camera Azimuth 40 to 30");
    EXPECT_EQ(lines[1], "Camera Elevation 12 to 10");

    menuChoice(menuBrass);
    keyboardCommand(controlCode('z'), ctrl);
    EXPECT_EQ(headline(), "Undone: Material set to Brass");
}

TEST_F(ReadoutTest, TheLastSaveIsTheHeadline)
{
    noteSave("Saved VarnoltTGA.tga (500 x 500)");
    EXPECT_EQ(headline(), "Saved VarnoltTGA.tga (500 x 500)");
    keyboardCommand('q', none);
    EXPECT_EQ(headline(), "Material Ambient Red 0.2 (0 to 1)");
}

// The compact readout is the headline alone: the last change's line, or a drag's two.
TEST_F(ReadoutTest, TheCompactReadoutIsTheHeadlineAlone)
{
    viewer.readout = ReadoutMode::compact;
    EXPECT_EQ(readoutLines(), std::vector<std::string>{"Settings at start-up"});
    keyboardCommand('q', none);
    EXPECT_EQ(readoutLines(), std::vector<std::string>{"Material Ambient Red 0.2 (0 to 1)"});
    mouseButtonCommand(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    mouseMotionCommand(121, 96);
    EXPECT_EQ(readoutLines(), (std::vector<std::string>{"Camera Azimuth 40 (wraps at 0 and 360)",
                                                        "Camera Elevation 8 (-90 to 90)"}));
    viewer.readout = ReadoutMode::shown;
    EXPECT_EQ(readoutLines().size(), 2u + 9 + 2);  // the drag's, the settings and two notes
}

TEST_F(ReadoutTest, SettingsShowInBrief)
{
    // Three lowerings leave a residue of 2^-26, which the headline prints as the
    // reports do and the settings round away.
    for (int i = 0; i < 3; ++i) keyboardCommand('q', none);
    const std::vector<std::string> lines = readoutLines();
    EXPECT_EQ(lines[0], "Material Ambient Red 1.49012e-008 (0 to 1)");
    const std::vector<std::string> settings(lines.begin() + 1, lines.end());
    EXPECT_EQ(settings, (std::vector<std::string>{
                            "material\tambient 0 0 0   diffuse 0.6 0 0",
                            "\tspecular 0.8 0.6 0.6   emission 0 0 0",
                            "\tshininess 32   smooth shading",
                            "light\tambient 0 0 0   diffuse 1 1 1",
                            "\tspecular 1 1 1   exponent 0",
                            "\tcutoff 180   attenuation 1 0 0",
                            "\tat 45, 45   distance 1   aimed 225, -45",
                            "camera\tat 30, 10   distance 4",
                            "scene\tambient 0.2 0.2 0.2   background 0 0 0",
                            "note\tspot exponent does nothing at cutoff 180; the aim turns only the marker",
                            "note\tattenuation is 1 at every distance: factors 1, 0, 0",
                        }));
}

// The view's line names what the floor is drawn in while it is shown.
TEST_F(ReadoutTest, TheViewLineNamesTheFloorsMaterial)
{
    const auto viewLine = [] {
        for (const std::string& line : readoutLines())
            if (line.rfind("view\t", 0) == 0) return line;
        return std::string();
    };
    EXPECT_EQ(viewLine(), "");
    viewer.floorShown = 1;
    EXPECT_EQ(viewLine(), "view\tlit at the vertices   mesh detail 1   floor grey");
    viewer.floorMaterial = FloorMaterial::copy;
    EXPECT_EQ(viewLine(), "view\tlit at the vertices   mesh detail 1   floor in copy's material");
    viewer.floorShown = 0;
    viewer.meshShown = 1;
    EXPECT_EQ(viewLine(), "view\tlit at the vertices   mesh detail 1, shown   floor off");
}

TEST_F(ReadoutTest, TheDifferenceViewAddsWhatItMeasured)
{
    viewerRun.lightingDifference = {true, 81, 115, 265, Surface::frontCube, 2.345};
    const std::vector<std::string> shown = {"view\tdifference x 8   mesh detail 1   floor off",
                                            "\tlargest difference: 81/255 at 115, 265, front cube",
                                            "\tmean difference: 2.35/255 over the lit pixels"};
    const auto has = [&](const std::vector<std::string>& lines) {
        return std::search(lines.begin(), lines.end(), shown.begin(), shown.end()) != lines.end();
    };
    // Only while the difference view shows it.
    EXPECT_FALSE(has(readoutLines()));
    viewer.lightingView = LightingView::difference;
    EXPECT_TRUE(has(readoutLines()));
    viewer.lightingView = LightingView::split;
    EXPECT_FALSE(has(readoutLines()));
    viewer.lightingView = LightingView::sideBySide;
    const std::vector<std::string> sideBySide = readoutLines();
    EXPECT_FALSE(has(sideBySide));
    EXPECT_NE(std::find(sideBySide.begin(), sideBySide.end(), "view\tside by side   mesh detail 1   floor off"),
              sideBySide.end());
    // A picture with no lit pixel measured none.
    viewer.lightingView = LightingView::difference;
    viewerRun.lightingDifference = {true, 0, 0, 0, Surface::background, 0};
    const std::vector<std::string> lines = readoutLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tlargest difference: 0/255"), lines.end());
}

}  // namespace

namespace {

// A font in which every character is a bar two pixels high at the pen, three wide
// for 'l' and one for the rest, with advances of 4 ('l') and 2; '.' covers its pixel
// by half. Its lines are 10 pixels apart, 2 below the baseline, so that the padding
// is 4 (two fifths of a line) and the gap after the labels 8.
ReadoutFont barFont()
{
    ReadoutFont font;
    font.lineHeight = 10;
    font.descent = 2;
    font.ascent = 8;
    for (int g = 0; g < glyphCount; ++g) {
        const char c = static_cast<char>(firstGlyph + g);
        Glyph& glyph = font.glyphs[g];
        glyph.advance = c == 'l' ? 4 : 2;
        if (c == ' ') continue;
        glyph.width = c == 'l' ? 3 : 1;
        glyph.height = c == '.' ? 1 : 2;
        glyph.top = glyph.height;
        glyph.coverage.assign(std::size_t(glyph.width) * glyph.height, c == '.' ? 128 : 255);
    }
    return font;
}

const unsigned char* pixel(const ReadoutImage& image, int x, int y)
{
    return &image.rgb[(std::size_t(y) * image.width + x) * 3];
}

bool inked(const ReadoutImage& image, int x, int y)
{
    const unsigned char* p = pixel(image, x, y);
    return p[0] == readoutInk[0] && p[1] == readoutInk[1] && p[2] == readoutInk[2];
}

// A box too low for every line keeps the first ones: the headline stays. Lines of 10
// and padding of 4 at each end.
TEST(ReadoutFit, ASmallWindowKeepsTheHeadline)
{
    const ReadoutFont font = barFont();
    const std::vector<std::string> all = {"headline", "a", "b", "c"};
    const struct {
        int height;
        std::size_t lines;
    } cases[] = {{1000, 4}, {4 * 10 + 8, 4}, {4 * 10 + 7, 3}, {10 + 8, 1}, {10, 1}, {0, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = all;
        fitReadout(lines, font, c.height);
        EXPECT_EQ(lines, std::vector<std::string>(all.begin(), all.begin() + c.lines)) << c.height;
    }
}

std::vector<int> boxOf(const PixelBox& b) { return {b.x, b.y, b.width, b.height}; }

// The bar font sets the labels "a" to "c" 2 pixels wide, so the values start 2 + 8
// right of the text's edge, and "a\tl" ends 4 further: the box is 14 and 4 of padding
// on each side wide, 10 a line and 8 of padding high, 4 pixels from the corner (the
// headline alone, without a label, is "head", 8 wide). The bars are 167 by 42 and
// their legend under them 28 high (the "1" and the names each a row of 12, the font's
// 10 and a pixel of edge above and below, and 4 of padding): they go 2 pixels above
// the box, else 2 to its right, else nowhere, and with the box they cover half of the
// window at most: lines give way, and where the headline alone is too much, the bars.
TEST(ReadoutLayout, TheLinesThatFitTheBoxAndTheBarsPlace)
{
    const ReadoutFont font = barFont();
    const std::vector<std::string> lines = {"head", "a\tl", "b\tl", "c\tl"};
    const struct {
        int width, height;
        bool bars;
        std::size_t lines;
        PixelBox box, barsBox;
    } cases[] = {
        {500, 500, true, 4, {4, 4, 22, 48}, {4, 54, 167, 70}},
        {500, 500, false, 4, {4, 4, 22, 48}, {0, 0, 0, 0}},
        {500, 128, true, 4, {4, 4, 22, 48}, {4, 54, 167, 70}},  // the bars' top on the margin
        {500, 127, true, 4, {4, 4, 22, 48}, {28, 4, 167, 70}},
        // 22 x 48 + 167 x 70 and 22 x 38 + 167 x 70 are more than half of 250 x 100.
        {250, 100, true, 2, {4, 4, 22, 28}, {28, 4, 167, 70}},
        // Beside it the bars just fit, but even the headline's 16 x 18 with them is more
        // than half of 199 x 80.
        {199, 80, true, 1, {4, 4, 16, 18}, {0, 0, 0, 0}},
        {198, 80, true, 4, {4, 4, 22, 48}, {0, 0, 0, 0}},  // too narrow beside it as well
        {500, 78, true, 4, {4, 4, 22, 48}, {28, 4, 167, 70}},
        {500, 77, true, 4, {4, 4, 22, 48}, {0, 0, 0, 0}},  // too low beside it as well
        {500, 50, true, 3, {4, 4, 22, 38}, {0, 0, 0, 0}},
        {500, 36, true, 2, {4, 4, 22, 28}, {0, 0, 0, 0}},
        {500, 10, true, 1, {4, 4, 16, 18}, {0, 0, 0, 0}},  // the headline, whatever the height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        ReadoutRequest request;
        request.lines = lines;
        request.bars = c.bars;
        request.windowWidth = c.width;
        request.windowHeight = c.height;
        const ReadoutLayout layout = layOutReadout(request, [&](int) -> const ReadoutFont& { return font; });
        EXPECT_EQ(layout.lines, std::vector<std::string>(lines.begin(), lines.begin() + c.lines));
        EXPECT_EQ(boxOf(layout.box), boxOf(c.box));
        EXPECT_EQ(boxOf(layout.bars), boxOf(c.barsBox));
        EXPECT_TRUE(layout.panel.empty());
        EXPECT_EQ(boxOf(layout.panelBox), boxOf(PixelBox{}));
    }
    const PixelBox box = {4, 4, 22, 48};
    EXPECT_TRUE(inBox(box, 4, 4));
    EXPECT_TRUE(inBox(box, 25, 51));
    EXPECT_FALSE(inBox(box, 26, 4));
    EXPECT_FALSE(inBox(box, 4, 52));
    EXPECT_FALSE(inBox(box, 3, 4));
    EXPECT_FALSE(inBox(box, 4, 3));
    EXPECT_FALSE(inBox(PixelBox{}, 0, 0));
}

// The corners, the panel and the text sizes, in the bar font made k times as large
// (lines of 10k, padding (20k + 2) / 5: 4, 8, 12, 16): the box is 6k + 4p by 40k + 2p,
// 22 x 48 at size 1, 44 x 96, 66 x 144 and 88 x 192; the panel of a line of ten l's and
// five of one x 40k + 2p by 60k + 2p, 48 x 68 at size 1, 96 x 136 at 2, 144 x 204 at 3
// and 192 x 272 at 4. The bars grow with the text: 167k by 42k, their legend under them
// its names on one row of 10k + 2 and the "1" on one more, and 4k of padding: 167 x 70,
// 334 x 136, 501 x 202 and 668 x 268 at the sizes 1 to 4. Together they cover half of
// the window at most: the size gives way first, then the panel, then the lines. A size
// smaller than asked adds its line after the headline, 45 characters of which one is
// an l: 92k + 2p wide, the box 100 x 58 at size 1, 200 x 116 at 2, 300 x 174 at 3.
TEST(ReadoutLayout, CornersPanelAndSizesWithinHalfTheWindow)
{
    const ReadoutFont base = barFont();
    std::vector<ReadoutFont> sized;
    for (int k = 0; k <= 4; ++k) sized.push_back(magnifiedFont(base, std::max(k, 1)));
    const ReadoutFonts fonts = [&](double size) -> const ReadoutFont& { return sized.at(int(size)); };
    const std::vector<std::string> lines = {"head", "a\tl", "b\tl", "c\tl"};
    const std::vector<std::string> panel = {"llllllllll", "x", "x", "x", "x", "x"};
    using C = ReadoutCorner;
    const PixelBox none;
    const struct {
        const char* what;
        int width, height;
        C corner;
        int asked;
        bool withPanel, bars;
        int size;
        const char* sizeLine;  // after the headline; none: nullptr
        std::size_t lines;
        PixelBox box, panelBox, barsBox;
    } cases[] = {
        // The bars above the box would cross the taller panel: they go beside both.
        {"bottom left", 1000, 1000, C::bottomLeft, 1, true, true, 1, nullptr, 4, {4, 4, 22, 48}, {28, 4, 48, 68},
         {78, 4, 167, 70}},
        {"top right", 1000, 1000, C::topRight, 1, true, true, 1, nullptr, 4, {974, 948, 22, 48}, {924, 928, 48, 68},
         {755, 926, 167, 70}},
        {"top left, the bars below", 1000, 1000, C::topLeft, 1, false, true, 1, nullptr, 4, {4, 948, 22, 48}, none,
         {4, 876, 167, 70}},
        {"bottom right, the bars above", 1000, 1000, C::bottomRight, 1, false, true, 1, nullptr, 4,
         {974, 4, 22, 48}, none, {829, 54, 167, 70}},
        {"top right, the bars beside in a low window", 1000, 120, C::topRight, 1, false, true, 1, nullptr, 4,
         {974, 68, 22, 48}, none, {805, 46, 167, 70}},
        {"size 4 where it fits", 1000, 1000, C::bottomLeft, 4, true, true, 4, nullptr, 4, {4, 4, 88, 192},
         {94, 4, 192, 272}, {288, 4, 668, 268}},
        // At 4 the bars beside the panel would end at 956, past 954; at 3 at 953.
        {"size 3 where 4 would not fit", 958, 400, C::bottomLeft, 4, true, true, 3,
         "text size 4 needs a larger window: shown at 3", 5, {4, 4, 300, 174}, {306, 4, 144, 204},
         {452, 4, 501, 202}},
        // At 3 the box and the bars cover 300 x 174 + 501 x 202 = 153,402 pixels, more
        // than half of 520 x 400; at 2 200 x 116 + 334 x 136 = 68,624.
        {"size 2 where 3 would cover too much", 520, 400, C::bottomLeft, 4, false, true, 2,
         "text size 4 needs a larger window: shown at 2", 5, {4, 4, 200, 116}, none, {4, 122, 334, 136}},
        {"size 1 where no other leaves room", 400, 400, C::bottomLeft, 4, true, true, 1,
         "text size 4 needs a larger window: shown at 1", 5, {4, 4, 100, 58}, {106, 4, 48, 68},
         {156, 4, 167, 70}},
        // The panel beside the box at 2 would end at 146, past 145, and at 1 the box is
        // widened by its line: the panel gives way and the size asked comes back.
        {"the panel gives way", 149, 200, C::bottomLeft, 2, true, false, 2, nullptr, 4, {4, 4, 44, 96}, none,
         none},
        {"the panel too tall for the window", 1000, 70, C::bottomLeft, 1, true, false, 1, nullptr, 4,
         {4, 4, 22, 48}, none, none},
        // 100 x 58 + 167 x 70 = 17,490 pixels, more than half of 180 x 140 (12,600), and
        // with 4, 3 or 2 lines too: the headline is left (16 x 18 + 11,690 = 11,978).
        {"lines give way last", 180, 140, C::bottomLeft, 4, true, true, 1,
         "text size 4 needs a larger window: shown at 1", 1, {4, 4, 16, 18}, none, {4, 24, 167, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadoutRequest request;
        request.lines = lines;
        if (c.withPanel) request.panel = panel;
        request.bars = c.bars;
        request.corner = c.corner;
        request.textSize = c.asked;
        request.windowWidth = c.width;
        request.windowHeight = c.height;
        const ReadoutLayout layout = layOutReadout(request, fonts);
        std::vector<std::string> expected = lines;
        if (c.sizeLine) expected.insert(expected.begin() + 1, c.sizeLine);
        expected.resize(c.lines);
        EXPECT_EQ(layout.textSize, c.size);
        EXPECT_EQ(layout.lines, expected);
        EXPECT_EQ(boxOf(layout.box), boxOf(c.box));
        EXPECT_EQ(boxOf(layout.panelBox), boxOf(c.panelBox));
        EXPECT_EQ(layout.panel, c.panelBox.width > 0 ? panel : std::vector<std::string>{});
        EXPECT_EQ(boxOf(layout.bars), boxOf(c.barsBox));
        const long covered = long(c.box.width) * c.box.height + long(c.panelBox.width) * c.panelBox.height +
                             long(c.barsBox.width) * c.barsBox.height;
        EXPECT_LE(covered, long(c.width) * c.height / 2);
    }
}

// While the typed line is open its bar covers the window's lowest rows: the bottom
// margin starts above them, so a box at the bottom is lifted by the bar's height (18
// for a line alone in the bar font, 28 with a note above it), and the bars above it
// with it; a box at the top stays where it was, its bars below it while they clear
// the bar and beside it where they would not. The lines fit the height above the bar,
// and everything covers half of the whole window at most. The box 22 x 48 and the bars
// 167 x 70 as above.
TEST(ReadoutLayout, TheTypedLinesBarLiftsTheBottomCorners)
{
    const ReadoutFont font = barFont();
    const ReadoutFonts fonts = [&](int) -> const ReadoutFont& { return font; };
    const std::vector<std::string> lines = {"head", "a\tl", "b\tl", "c\tl"};
    using C = ReadoutCorner;
    const PixelBox none;
    const struct {
        const char* what;
        int width, height;
        C corner;
        bool bars;
        int reserved;
        std::size_t lines;
        PixelBox box, barsBox;
    } cases[] = {
        {"bottom left", 1000, 1000, C::bottomLeft, true, 18, 4, {4, 22, 22, 48}, {4, 72, 167, 70}},
        {"bottom left, a note in the bar", 1000, 1000, C::bottomLeft, true, 28, 4, {4, 32, 22, 48},
         {4, 82, 167, 70}},
        {"bottom right", 1000, 1000, C::bottomRight, true, 18, 4, {974, 22, 22, 48}, {829, 72, 167, 70}},
        {"top left, as without the bar", 1000, 1000, C::topLeft, true, 28, 4, {4, 948, 22, 48},
         {4, 876, 167, 70}},
        {"top right, as without the bar", 1000, 1000, C::topRight, true, 18, 4, {974, 948, 22, 48},
         {829, 876, 167, 70}},
        // Below the box the bars would reach row 26, under the bar's 28 and its margin:
        // they go beside it (without the bar they stand below, from row 26).
        {"top left, the bars beside over a low window's bar", 500, 150, C::topLeft, true, 28, 4, {4, 98, 22, 48},
         {28, 76, 167, 70}},
        {"top left, the bars below without the bar", 500, 150, C::topLeft, true, 0, 4, {4, 98, 22, 48},
         {4, 26, 167, 70}},
        // 60 rows less the bar's 18 and the margins leave 34: two lines (28).
        {"the lines that fit above the bar", 500, 60, C::bottomLeft, false, 18, 2, {4, 22, 22, 28}, none},
        {"the lines that fit without it", 500, 60, C::bottomLeft, false, 0, 4, {4, 4, 22, 48}, none},
        // Beside the box from row 22: 22 x 28 + 167 x 70 = 12,306 of half of 250 x 100,
        // 12,500; with three lines 12,526.
        {"half of the window still", 250, 100, C::bottomLeft, true, 18, 2, {4, 22, 22, 28}, {28, 22, 167, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadoutRequest request;
        request.lines = lines;
        request.bars = c.bars;
        request.corner = c.corner;
        request.windowWidth = c.width;
        request.windowHeight = c.height;
        request.bottomReserved = c.reserved;
        const ReadoutLayout layout = layOutReadout(request, fonts);
        EXPECT_EQ(layout.lines, std::vector<std::string>(lines.begin(), lines.begin() + c.lines));
        EXPECT_EQ(boxOf(layout.box), boxOf(c.box));
        EXPECT_EQ(boxOf(layout.bars), boxOf(c.barsBox));
        EXPECT_LE(long(c.box.width) * c.box.height + long(c.barsBox.width) * c.barsBox.height,
                  long(c.width) * c.height / 2);
    }

    // The bar's height: a box of its rows, the note above the prompt and the text.
    TypedLine line;
    EXPECT_EQ(typedLineHeight(line, font, 1000), 0);  // closed
    line.open = true;
    line.text = "light spot cutoff: 20";
    line.cursor = line.text.size();
    EXPECT_EQ(typedLineRows(line, font, 1000).rows, std::vector<std::string>{"> light spot cutoff: 20"});
    EXPECT_EQ(typedLineHeight(line, font, 1000), 10 + 8);
    line.note = "no such name";
    EXPECT_EQ(typedLineRows(line, font, 1000).rows,
              (std::vector<std::string>{"no such name", "> light spot cutoff: 20"}));
    EXPECT_EQ(typedLineHeight(line, font, 1000), 2 * 10 + 8);
}

// Tab's list breaks after its commas onto as many rows as the window's width less the
// box's padding of 4 each side needs, a part wider than a row at its spaces; in the bar
// font "light ambient," and "light azimuth," are 30 wide ("light" 12, a space 2, the
// rest 2 a character), "light diffuse" 28, and two parts with a space between 62. The
// readout's bottom corners rise above all of the bar's rows.
TEST(ReadoutLayout, TheTypedLinesCompletionsStayInsideTheWindow)
{
    const ReadoutFont font = barFont();
    TypedLine line;
    line.open = true;
    line.text = "light ";
    line.cursor = line.text.size();
    line.note = "light ambient, light azimuth, light diffuse";
    const struct {
        int width;
        std::vector<std::string> note;
    } cases[] = {
        {1000, {"light ambient, light azimuth, light diffuse"}},
        {8 + 62, {"light ambient, light azimuth,", "light diffuse"}},
        {8 + 61, {"light ambient,", "light azimuth, light diffuse"}},
        {8 + 59, {"light ambient,", "light azimuth,", "light diffuse"}},
        {8 + 20, {"light", "ambient,", "light", "azimuth,", "light", "diffuse"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<std::string> rows = c.note;
        rows.push_back("> light ");
        EXPECT_EQ(typedLineRows(line, font, c.width).rows, rows);
        EXPECT_EQ(typedLineHeight(line, font, c.width), int(rows.size()) * 10 + 8);
        ReadoutRequest request;
        request.lines = {"head"};
        request.windowWidth = c.width;
        request.windowHeight = 1000;
        request.typedLine = &line;
        EXPECT_EQ(layOutReadout(request, [&](double) -> const ReadoutFont& { return font; }).box.y,
                  int(rows.size()) * 10 + 8 + 4);
    }
}

// The text scrolls to keep the cursor in view: in a row of room for 23 pixels (a
// window of 31), "> abcdefghij" (4 and 10 characters of 2) is too long; with the cursor
// at its end the row starts "> ..." (10) and shows the 6 characters before the cursor,
// and with the cursor within the first 9 the text shows from its start, cut at the
// edge. Where it fits, it is shown whole.
TEST(ReadoutLayout, TheTypedLineScrollsToKeepItsCursorInView)
{
    const ReadoutFont font = barFont();
    TypedLine line;
    line.open = true;
    line.text = "abcdefghij";
    const struct {
        int width;
        std::size_t cursor;
        const char* row;
        const char* beforeCursor;
    } cases[] = {
        {32, 10, "> abcdefghij", "> abcdefghij"}, {31, 10, "> ...efghij", "> ...efghij"},
        {31, 9, "> abcdefghi", "> abcdefghi"},    {31, 5, "> abcdefghi", "> abcde"},
        {31, 0, "> abcdefghi", "> "},             {21, 10, "> ...j", "> ...j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + ", cursor " + std::to_string(c.cursor));
        line.cursor = c.cursor;
        const TypedLineRows shown = typedLineRows(line, font, c.width);
        EXPECT_EQ(shown.rows, std::vector<std::string>{c.row});
        EXPECT_EQ(shown.beforeCursor, c.beforeCursor);
    }
}

// At the picture's scale 2, with the font twice as large (the bar font magnified: lines
// of 20, padding 8), the margins, the gaps and the bars are twice as large too: the box
// 44 x 96 8 pixels from the corner where it was 22 x 48 4 from it, the bars 2 * 2
// above it or below it. The bars are 334 by 84 and their legend under them 52 high: a
// label there is the font's 20 rows and a pixel of edge above and below (not twice the
// 12 of the scale 1), its baseline 5 up, the swatch two thirds of the 17 rows above
// it, 11; the names 4 pixels an advance ('l' 8) and 2 of edge: "emission" 34,
// "ambient" and "diffuse" 30, "specular" 38, each 11 + 6 after its swatch and 16
// before the next one, on one row; two rows and 8 of padding. The "1" (6 wide) is
// centred on the mark's two columns, 226 and 227.
TEST(ReadoutLayout, AtTwiceTheScaleTheMarginsGapsAndBarsAreTwiceAsLarge)
{
    const ReadoutFont twice = magnifiedFont(barFont(), 2);
    const ReadoutFonts fonts = [&](int) -> const ReadoutFont& { return twice; };
    const std::vector<std::string> lines = {"head", "a\tl", "b\tl", "c\tl"};
    using C = ReadoutCorner;
    const struct {
        C corner;
        PixelBox box, barsBox;
    } cases[] = {
        {C::bottomLeft, {8, 8, 44, 96}, {8, 108, 334, 136}},
        {C::topRight, {1948, 1896, 44, 96}, {1658, 1756, 334, 136}},
    };
    for (const auto& c : cases) {
        ReadoutRequest request;
        request.lines = lines;
        request.bars = true;
        request.corner = c.corner;
        request.windowWidth = 2000;
        request.windowHeight = 2000;
        request.scale = 2;
        const ReadoutLayout layout = layOutReadout(request, fonts);
        EXPECT_EQ(layout.lines, lines);
        EXPECT_EQ(boxOf(layout.box), boxOf(c.box));
        EXPECT_EQ(boxOf(layout.bars), boxOf(c.barsBox));
    }

    const BarsLegend legend = layOutBarsLegend(twice, 2);
    EXPECT_EQ(legend.width, 334);
    EXPECT_EQ(legend.height, 2 * 22 + 8);
    EXPECT_EQ(legend.swatch, 11);
    EXPECT_EQ(legend.one.x, 227 - 3);
    const int x[4] = {8, 8 + 17 + 34 + 16, 75 + 17 + 30 + 16, 138 + 17 + 30 + 16};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(barsLegendNames[t]);
        EXPECT_EQ(legend.swatches[t].x, x[t]);
        EXPECT_EQ(legend.swatches[t].y, 8 + 5);
        EXPECT_EQ(legend.names[t].x, x[t] + 17);
        EXPECT_EQ(legend.names[t].y, 8);
    }
    int width = 0, height = 0;
    termBarsSize(twice, 2, width, height);
    EXPECT_EQ(width, 334);
    EXPECT_EQ(height, 84 + 52);
}

// The projector's size: capitals a 30th of the window's height, in quarters of a
// size, at least 1.
TEST(ProjectorText, TheSizeWhoseCapitalsReachAThirtiethOfTheWindowsHeight)
{
    const struct {
        int height;
        double capitals, size;
    } cases[] = {
        {720, 8, 3},       // 24 / 8
        {1080, 8, 4.5},    // 36 / 8
        {720, 9, 2.75},    // 24 / 9 = 2.67
        {1080, 10, 3.75},  // 36 / 10 = 3.6
        {1440, 8, 6},      // 48 / 8, above the menu's largest size
        {200, 8, 1},       // 6.7 / 8, but never below 1
        {721, 8, 3.25},    // 24.03 / 8
    };
    for (const auto& c : cases)
        EXPECT_EQ(projectorTextSize(c.height, c.capitals), c.size) << c.height << " rows, capitals " << c.capitals;

    // The capitals' height: the rows of ink 'H' has above the baseline.
    ReadoutFont font;
    Glyph& h = font.glyphs['H' - firstGlyph];
    h.width = 2;
    h.height = 10;
    h.top = 8;  // 2 rows below the baseline
    h.coverage.assign(20, 255);
    h.coverage[0] = h.coverage[1] = 0;  // a clear top row
    h.coverage[2] = h.coverage[3] = 100;  // and one too faint to count
    EXPECT_EQ(capitalHeight(font), 6);
}

// The line that says at what size the text is shown, where it is not the size asked
// for or the projector's, after the headline.
TEST(ProjectorText, TheReadoutNamesTheSizeItGaveWayTo)
{
    EXPECT_EQ(textSizeLine(4, false, 4), "");
    EXPECT_EQ(textSizeLine(4, false, 2), "text size 4 needs a larger window: shown at 2");
    EXPECT_EQ(textSizeLine(3, false, 1), "text size 3 needs a larger window: shown at 1");
    EXPECT_EQ(textSizeLine(4.5, true, 4.5), "text for a projector: size 4.5");
    EXPECT_EQ(textSizeLine(4.25, true, 3), "text for a projector (size 4.25) needs a larger window: shown at 3");

    // In the bar font made k times as large (the projector's 4.5 set in the font of 4
    // here): "text for a projector: size 4.5", 30 characters of 2k, the widest of the
    // five lines; 5 lines of 10k and padding 2p. At 4, 272 x 232 covers more than half
    // of 300 x 300; below it the line is 65 characters with one l, 132k + 2p wide: at 2
    // 280 of the 292 inside the margins.
    std::vector<ReadoutFont> sized;
    for (int k = 0; k <= 4; ++k) sized.push_back(magnifiedFont(barFont(), std::max(k, 1)));
    const ReadoutFonts fonts = [&](double size) -> const ReadoutFont& { return sized.at(int(size)); };
    const std::vector<std::string> lines = {"head", "a\tl", "b\tl", "c\tl"};
    const struct {
        int width, height;
        double size;
        const char* line;
        PixelBox box;
    } cases[] = {
        {1000, 1000, 4.5, "text for a projector: size 4.5", {4, 4, 272, 232}},
        {300, 300, 2, "text for a projector (size 4.5) needs a larger window: shown at 2", {4, 4, 280, 116}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ReadoutRequest request;
        request.lines = lines;
        request.textSize = 4.5;
        request.projector = true;
        request.windowWidth = c.width;
        request.windowHeight = c.height;
        const ReadoutLayout layout = layOutReadout(request, fonts);
        EXPECT_EQ(layout.textSize, c.size);
        EXPECT_EQ(layout.lines, (std::vector<std::string>{"head", c.line, "a\tl", "b\tl", "c\tl"}));
        EXPECT_EQ(boxOf(layout.box), boxOf(c.box));
    }
}

// Larger and Smaller Text from the projector's size: the next whole size above or
// below it, the projector's given up; from 4.5 there is none larger and it stays.
TEST(ProjectorText, LargerAndSmallerTextStepFromTheProjectorsSize)
{
    const struct {
        double projector;
        int value;
        int size, projectorAfter;
    } cases[] = {
        {3, menuLargerText, 4, 0},     {3, menuSmallerText, 2, 0},  {2.75, menuLargerText, 3, 0},
        {2.75, menuSmallerText, 2, 0}, {4.5, menuSmallerText, 4, 0}, {4.5, menuLargerText, 1, 1},
        {1, menuSmallerText, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.projector) + (c.value == menuLargerText ? " larger" : " smaller"));
        ViewerState s = startupState;
        s.textForProjector = 1;
        viewerRun.projectorTextSize = c.projector;
        findMenuChoice(c.value)->edit(s);
        EXPECT_EQ(s.textSize, c.size);
        EXPECT_EQ(s.textForProjector, c.projectorAfter);
    }
    viewerRun.projectorTextSize = 1;
    // Without the projector's size they step the text size as ever.
    ViewerState s = startupState;
    findMenuChoice(menuLargerText)->edit(s);
    EXPECT_EQ(s.textSize, 2);
}

TEST(ReadoutImage, TextIsSetLineByLineWithTheValuesInTheirColumn)
{
    const ReadoutFont font = barFont();
    ReadoutImage image;
    setReadout({"l a.", "x\tl"}, font, image);
    // 4 pixels of padding each side; the widest line is the label "x", 2, the gap of 8
    // and "l", 4.
    EXPECT_EQ(image.width, 4 + 2 + 8 + 4 + 4);
    EXPECT_EQ(image.height, 2 * 10 + 2 * 4);
    ASSERT_EQ(image.rgb.size(), std::size_t(image.width) * image.height * 3);

    // Rows count from the bottom: the first line's baseline lies 4 + 10 - 2 below the top.
    const int first = image.height - 4 - 10 + 2, second = first - 10;
    int ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) ink += inked(image, x, y);
    EXPECT_EQ(ink, 6 + 2 + 2 + 6);  // "l", "a", then "x" and "l": the space has none
    for (int dx = 0; dx < 3; ++dx) {
        EXPECT_TRUE(inked(image, 4 + dx, first));
        EXPECT_TRUE(inked(image, 4 + dx, first + 1));
        EXPECT_TRUE(inked(image, 4 + 10 + dx, second));
    }
    EXPECT_TRUE(inked(image, 4 + 4 + 2, first));  // "a" after "l" and the space
    EXPECT_TRUE(inked(image, 4, second));         // the label "x"
    // The '.' after "a", half covered: the box's colour and the ink's half and half.
    const unsigned char* half = pixel(image, 4 + 4 + 2 + 2, first);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(half[k], readoutBox[k] + (readoutInk[k] - readoutBox[k]) * 128 / 255.0, 1) << k;
    const unsigned char* corner = &image.rgb[0];
    EXPECT_EQ(corner[0], readoutBox[0]);
    EXPECT_EQ(corner[1], readoutBox[1]);
    EXPECT_EQ(corner[2], readoutBox[2]);
}

// In the bar font a label is 12 rows high (the font's ascent 8 and descent 2, and the
// dark edge), its baseline on its fourth row: "emission" 18 wide (8 advances of 2 and
// the edge), "ambient" and "diffuse" 16, "specular" 20 ('l' advances 4), "1" 4. Under
// the bars, 167 wide: the "1" on a row of its own centred under the mark at
// 4 + 6 + 3 + 100, then each term's swatch of 6 (two thirds of the 9 rows above the
// baseline) and its name 3 further on, 8 apart, all on one row, and 4 rows of padding
// below.
TEST(BarsLegend, EachTermsColourBesideItsNameAndTheOneUnderTheMark)
{
    const ReadoutFont font = barFont();
    const BarsLegend legend = layOutBarsLegend(font, 1);
    EXPECT_EQ(legend.width, 167);
    EXPECT_EQ(legend.height, 2 * 12 + 4);
    EXPECT_EQ(legend.swatch, 6);
    EXPECT_EQ(legend.one.x, 113 - 2);
    EXPECT_EQ(legend.one.y, 28 - 12);
    const int x[4] = {4, 4 + 9 + 18 + 8, 39 + 9 + 16 + 8, 72 + 9 + 16 + 8};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(barsLegendNames[t]);
        EXPECT_EQ(legend.swatches[t].x, x[t]);
        EXPECT_EQ(legend.swatches[t].y, 4 + 3);  // on the baseline
        EXPECT_EQ(legend.names[t].x, x[t] + 6 + 3);
        EXPECT_EQ(legend.names[t].y, 4);
    }
    int width = 0, height = 0;
    termBarsSize(font, 1, width, height);
    EXPECT_EQ(width, 167);
    EXPECT_EQ(height, 42 + 28);

    ReadoutImage image;
    setBarsLegend(font, 1, image);
    ASSERT_EQ(image.width, 167);
    ASSERT_EQ(image.height, 28);
    const auto at = [&](int px, int py) { return &image.rgb[(std::size_t(py) * image.width + px) * 3]; };
    for (int t = 0; t < 4; ++t) {
        int count = 0;
        for (int py = 0; py < image.height; ++py)
            for (int px = 0; px < image.width; ++px) count += std::equal(barColours[t], barColours[t] + 3, at(px, py));
        EXPECT_EQ(count, 6 * 6) << barsLegendNames[t];
        EXPECT_TRUE(std::equal(barColours[t], barColours[t] + 3, at(x[t], 7)));
        // The name's first letter in the readout's ink, after its edge, on the baseline.
        EXPECT_TRUE(std::equal(readoutInk, readoutInk + 3, at(x[t] + 9 + 1, 7)));
    }
    // The "1" in the mark's colour: its glyph's two pixels, under the mark's column less
    // one, on the baseline 3 rows up in its label and the row above.
    EXPECT_TRUE(std::equal(barClampMark, barClampMark + 3, at(112, 16 + 3)));
    EXPECT_TRUE(std::equal(barClampMark, barClampMark + 3, at(112, 16 + 4)));

    // Everything else is the box's colour: outside the swatches and the labels' images
    // (12 rows from their lower left corner; "emission" 18 wide, "ambient" and
    // "diffuse" 16, "specular" 20, the "1" 4), the pixel beside each swatch included.
    const int nameWidths[4] = {18, 16, 16, 20};
    const auto inside = [](int px, int py, int left, int bottom, int w, int h) {
        return px >= left && px < left + w && py >= bottom && py < bottom + h;
    };
    int boxPixels = 0;
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            bool drawn = inside(px, py, 111, 16, 4, 12);
            for (int t = 0; t < 4; ++t)
                drawn = drawn || inside(px, py, x[t], 7, 6, 6) || inside(px, py, x[t] + 9, 4, nameWidths[t], 12);
            if (drawn) continue;
            ++boxPixels;
            ASSERT_TRUE(std::equal(readoutBox, readoutBox + 3, at(px, py))) << "at " << px << ", " << py;
        }
    EXPECT_GT(boxPixels, 167 * 28 / 2);

    // With a font twice as tall and wide, the names no longer fit one row.
    ReadoutFont big;
    big.ascent = 10;
    big.descent = 3;
    big.lineHeight = 15;
    for (Glyph& g : big.glyphs) {
        g.advance = 12;
        g.width = 10;
        g.height = 13;
        g.top = 10;
        g.coverage.assign(10 * 13, 255);
    }
    // A label is 15 high, its baseline 4 up; "specular" 8 * 12 + 1 - (-1) = 98 wide.
    const BarsLegend tall = layOutBarsLegend(big, 1);
    EXPECT_EQ(tall.swatch, 7);
    EXPECT_EQ(tall.width, 167);
    // emission (96 + 2) then ambient (84 + 2) need 4 + 10 + 98 + 8 + 10 + 86 > 163: a row each.
    EXPECT_EQ(tall.height, 5 * 15 + 4);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(tall.names[t].y, tall.height - (t + 2) * 15) << barsLegendNames[t];
}

// A label alone: "la" in the bar font is the pen's 6 pixels wide, a pixel of edge each
// side, and the font's 10 rows with one of edge above and below; the ink where the
// glyphs cover pixels (the baseline's row and the one above), the box's dark colour
// round them, clear everywhere else.
TEST(LabelImage, TheTextInItsInkWithADarkEdgeOnAClearGround)
{
    const unsigned char ink[3] = {0, 255, 255};
    LabelImage label;
    setLabel("la", barFont(), ink, label);
    ASSERT_EQ(label.width, 8);
    ASSERT_EQ(label.height, 12);
    EXPECT_EQ(label.baseline, 3);
    ASSERT_EQ(label.rgba.size(), std::size_t(8 * 12 * 4));
    // Rows from the bottom: clear under the edge, edge, the glyphs' two rows, edge,
    // clear. 'l' is three pixels at columns 1 to 3, 'a' one at 5.
    const char* rows[12] = {"........", "........", "eeeeeee.", "eiiieie.", "eiiieie.", "eeeeeee.",
                            "........", "........", "........", "........", "........", "........"};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x) {
            const unsigned char* p = &label.rgba[(std::size_t(y) * 8 + x) * 4];
            const char seen = p[3] == 0                                  ? '.'
                              : std::equal(ink, ink + 3, p)                ? 'i'
                              : std::equal(readoutBox, readoutBox + 3, p) ? 'e'
                                                                           : '?';
            EXPECT_EQ(seen, rows[y][x]) << "at " << x << ", " << y;
        }
    int width = 0, height = 0, baseline = 0;
    labelSize("la", barFont(), width, height, baseline);
    EXPECT_EQ(std::vector<int>({width, height, baseline}), std::vector<int>({8, 12, 3}));
}

// A line set over the picture: coverage alone, the baseline at the font's descent,
// and the toolkit's one-size font made twice as large pixel by pixel.
TEST(ReadoutImage, ALineAloneAndAMagnifiedFont)
{
    const ReadoutFont font = barFont();
    TextCoverage line;
    setTextLine("xl.", font, line);
    EXPECT_EQ(line.width, 2 + 4 + 2);  // the three advances
    EXPECT_EQ(line.height, 8 + 2);
    EXPECT_EQ(line.pen, 0);
    const auto at = [&](int x, int y) { return int(line.coverage[std::size_t(y) * line.width + x]); };
    EXPECT_EQ(at(0, 2), 255);
    EXPECT_EQ(at(0, 3), 255);
    EXPECT_EQ(at(0, 4), 0);
    EXPECT_EQ(at(1, 2), 0);
    EXPECT_EQ(at(2 + 2, 3), 255);
    EXPECT_EQ(at(6, 2), 128);
    EXPECT_EQ(at(6, 3), 0);

    const ReadoutFont large = magnifiedFont(font, 2);
    EXPECT_EQ(large.lineHeight, 20);
    EXPECT_EQ(large.descent, 4);
    const Glyph& l = large.glyphs['l' - firstGlyph];
    EXPECT_EQ(l.advance, 8);
    EXPECT_EQ(l.width, 6);
    EXPECT_EQ(l.height, 4);
    EXPECT_EQ(l.top, 4);
    EXPECT_EQ(l.coverage, std::vector<unsigned char>(24, 255));
    ReadoutImage image;
    setReadout({"x\tl"}, large, image);
    EXPECT_EQ(image.width, 2 * 8 + 4 + 16 + 8);  // padding 8, label 4, gap 16, "l" 8
    EXPECT_EQ(image.height, 20 + 2 * 8);
}

// F3's card, of a card with a triangle, in the bar font (advances of 2, 'l' 4; lines of
// 10, padding 4, so the swatch is the 8 + 2 rows of the text's band): the swatches' row
// is the swatch, 4, the wider label "the equation's" (28), 4, then the values
// "0.5000, 0.2500, 0" (34), 80 in all; the table's columns are 2 ("1"), 14
// ("-0.1000"), 18 ("specular"), 14 ("(N.H)^s"), 8 ("spot") and 22 ("attenuation"),
// 4 apart: 98. The sentence wraps to 98, five words of 18 a row, and where that would
// take 4 rows, to a twentieth more at a time: 102, 107, 112, 117, 122, six a row.
PixelCard testCard(int words, bool triangle)
{
    PixelCard card;
    const float openGL[3] = {0.5f, 0.25f, 0};
    std::copy(openGL, openGL + 3, card.openGL);
    card.openGLText = "0.5000, 0.2500, 0";
    card.equationText = "0.5200, 0.2500, 0";
    for (int w = 0; w < words; ++w) card.difference += (w > 0 ? " " : "") + std::string("abcdefghi");
    const std::vector<std::vector<std::string>> factors = {{"0.6000", "on", "0.1250", "1", "1"},
                                                           {"-0.1000", "off", "0", "0", "0.5000"},
                                                           {"0.7500", "on", "0.0625", "1", "0.2500"}};
    card.vertexCount = triangle ? 3 : 0;
    for (int v = 0; v < card.vertexCount; ++v)
        for (int k = 0; k < cardFactorCount; ++k) card.factors[v][k] = factors[v][k];
    return card;
}

std::string words(int count)
{
    std::string text;
    for (int w = 0; w < count; ++w) text += (w > 0 ? " " : "") + std::string("abcdefghi");
    return text;
}

TEST(PixelCard, TheRowsOfTheCard)
{
    const ReadoutFont font = barFont();
    const struct {
        int words;
        bool triangle;
        std::vector<int> rows;  // the sentence's words a row
        int width, height;
    } cases[] = {
        {12, true, {5, 5, 2}, 98 + 8, (2 + 3 + 4) * 10 + 8},
        {16, true, {6, 6, 4}, 6 * 18 + 5 * 2 + 8, (2 + 3 + 4) * 10 + 8},
        {3, true, {3}, 98 + 8, (2 + 1 + 4) * 10 + 8},
        // No table: the swatches' 80 hold four words a row.
        {12, false, {4, 4, 4}, 80 + 8, (2 + 3) * 10 + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.words) + (c.triangle ? " words, a triangle" : " words"));
        const PixelCard card = testCard(c.words, c.triangle);
        const CardText text = cardText(card, font);
        EXPECT_EQ(text.swatchLabels[0], "OpenGL's");
        EXPECT_EQ(text.swatchLabels[1], "the equation's");
        EXPECT_EQ(text.swatchValues[0], "0.5000, 0.2500, 0");
        EXPECT_EQ(text.swatchValues[1], "0.5200, 0.2500, 0");
        std::vector<std::string> rows;
        for (int n : c.rows) rows.push_back(words(n));
        EXPECT_EQ(text.difference, rows);
        if (c.triangle) {
            EXPECT_EQ(text.table, (std::vector<std::vector<std::string>>{
                                      {"", "N.L", "specular", "(N.H)^s", "spot", "attenuation"},
                                      {"1", "0.6000", "on", "0.1250", "1", "1"},
                                      {"2", "-0.1000", "off", "0", "0", "0.5000"},
                                      {"3", "0.7500", "on", "0.0625", "1", "0.2500"}}));
        } else {
            EXPECT_TRUE(text.table.empty());
        }
        int width = 0, height = 0;
        cardSize(card, font, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// The card's image, 106 by 98, rows from the bottom: the first row's baseline 4 + 10 - 2
// below the top (86), the swatch over its text's band, rows 84 to 93 and columns 4 to
// 13, OpenGL's colour inside a grey edge a pixel wide; the equation's black one a row
// lower; the labels after the swatch and 4, the values 46 from the text's edge, the
// table's cells at their columns' edges (0, 6, 24, 46, 64, 76) on the last four rows.
TEST(PixelCard, TheCardsImage)
{
    const ReadoutFont font = barFont();
    ReadoutImage image;
    setCard(testCard(12, true), font, image);
    ASSERT_EQ(image.width, 106);
    ASSERT_EQ(image.height, 98);
    const auto is = [&](int x, int y, std::vector<int> rgb) {
        const unsigned char* p = pixel(image, x, y);
        return std::vector<int>{p[0], p[1], p[2]} == rgb;
    };
    const std::vector<int> box = {readoutBox[0], readoutBox[1], readoutBox[2]}, grey = {128, 128, 128};
    EXPECT_TRUE(is(8, 88, {128, 64, 0}));
    EXPECT_TRUE(is(8, 78, {0, 0, 0}));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{4, 84}, {13, 93}, {4, 93}, {13, 84}, {4, 74}})
        EXPECT_TRUE(is(x, y, grey)) << x << ", " << y;
    EXPECT_TRUE(is(14, 88, box));
    EXPECT_TRUE(is(8, 94, box));
    const std::pair<int, int> ink[] = {{18, 86}, {50, 86}, {18, 76}, {4, 66}, {10, 36}, {4, 26},
                                       {10, 26}, {28, 26}, {80, 6}, {4 + 46, 6}};
    for (const auto& [x, y] : ink) EXPECT_TRUE(inked(image, x, y)) << x << ", " << y;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < image.width; ++x) ASSERT_TRUE(is(x, y, box)) << x << ", " << y;
}

std::vector<int> boxes(const std::vector<PixelBox>& list, std::size_t i) { return boxOf(list.at(i)); }

// The vectors' boxes: an arrow from (100, 100) straight up to (100, 220), 2 pixels wide,
// in 8 pieces of 15 (at most 4 line widths and 8 a piece), each a pixel and half the
// width round its line; its head; its letter; and the rings' squares.
TEST(PixelCard, TheVectorsBoxes)
{
    PinnedVectorsShape shape{};
    shape.visible = true;
    shape.point = {100, 100};
    shape.length = 120;
    for (VectorShape& v : shape.vectors) {
        v.ring = true;
        v.ringRadius = 8;
    }
    VectorShape& n = shape.vectors[0];
    n.ring = false;
    n.tip = {100, 220};
    n.headLeft = {96, 210};
    n.headRight = {104, 210};
    n.label = {110.5, 225, 7, 12};
    const std::vector<PixelBox> list = pinnedVectorsBoxes(shape, 2);
    ASSERT_EQ(list.size(), 8u + 2 + 4);
    EXPECT_EQ(boxes(list, 0), (std::vector<int>{98, 98, 4, 19}));
    EXPECT_EQ(boxes(list, 7), (std::vector<int>{98, 203, 4, 19}));
    EXPECT_EQ(boxes(list, 8), (std::vector<int>{94, 208, 12, 14}));
    EXPECT_EQ(boxes(list, 9), (std::vector<int>{110, 225, 8, 12}));
    EXPECT_EQ(boxes(list, 10), (std::vector<int>{90, 90, 20, 20}));  // the rings 8 and 2 round
    shape.visible = false;
    EXPECT_TRUE(pinnedVectorsBoxes(shape, 2).empty());
}

// A vector seen nearly end on, near the eye's plane, projects its tip to any distance
// or to no number: its boxes stay within 2^20 of the window, few, and the card is
// still placed among them.
TEST(PixelCard, AVectorProjectedFarOffTheWindowKeepsItsBoxesInRange)
{
    EXPECT_EQ(boxes({pixelBoxAround(-1e30, std::nan(""), 1e300, 5.5)}, 0),
              (std::vector<int>{-1048576, 0, 2 * 1048576, 6}));
    PinnedVectorsShape shape{};
    shape.visible = true;
    shape.point = {100, 100};
    for (VectorShape& v : shape.vectors) {
        v.ring = true;
        v.ringRadius = 8;
    }
    VectorShape& n = shape.vectors[0];
    n.ring = false;
    n.tip = n.headLeft = n.headRight = {-3e12, 1e15};
    n.label = {-3e12, 1e15, 7, 12};
    const std::vector<PixelBox> list = pinnedVectorsBoxes(shape, 2);
    EXPECT_LE(list.size(), 256u + 2 + 4);
    for (const PixelBox& b : list) {
        EXPECT_GE(b.x, -1048576 - 2);
        EXPECT_LE(b.y + b.height, 1048576 + 2);
    }
    CardSurroundings around;
    around.point = {98, 98, 4, 4};
    around.vectors = list;
    around.windowWidth = 400;
    around.windowHeight = 300;
    EXPECT_GT(placeCard(100, 50, around, 4, 2).width, 0);
}

// The card 100 by 50 in a window of 400 by 300 (margins 4, everything grown by 2), the
// point's middle at (200, 150): left of the point's grown box, level with the point,
// 7 from it; with something in the way there, right of the arrow's grown box, 12 from
// it. Where it overlaps something wherever it stands, nowhere.
TEST(PixelCard, TheCardStandsNearThePointClearOfEverything)
{
    CardSurroundings s;
    s.point = {195, 145, 10, 10};
    s.vectors = {{200, 150, 10, 80}, {195, 232, 12, 12}};
    s.readout = {{4, 4, 250, 100}};
    s.windowWidth = 400;
    s.windowHeight = 300;
    EXPECT_EQ(boxOf(placeCard(100, 50, s, 4, 2)), (std::vector<int>{93, 125, 100, 50}));
    s.vectors.push_back({80, 120, 20, 60});
    const PixelBox right = placeCard(100, 50, s, 4, 2);
    EXPECT_EQ(boxOf(right), (std::vector<int>{212, 125, 100, 50}));
    for (const PixelBox& b : s.vectors) EXPECT_FALSE(right.x < b.x + b.width && b.x < right.x + right.width &&
                                                     right.y < b.y + b.height && b.y < right.y + right.height);
    CardSurroundings small;
    small.point = {55, 35, 10, 10};
    small.windowWidth = 120;
    small.windowHeight = 80;
    EXPECT_EQ(boxOf(placeCard(100, 50, small, 4, 2)), boxOf(PixelBox{}));
}

// The card at the size asked for, else smaller: at size 2 (the bar font twice as
// large) it is 212 by 196, wider than a window of 200 leaves; at size 1, 106 by 98,
// below the point at the window's right margin, 4 from the point's middle (152, 152),
// which is nearer the point's middle than the place left of it at the top margin.
TEST(PixelCard, ASmallerSizeWhereTheAskedOneFindsNoPlace)
{
    std::vector<ReadoutFont> sized;
    for (int k = 0; k <= 4; ++k) sized.push_back(magnifiedFont(barFont(), std::max(k, 1)));
    const ReadoutFonts fonts = [&](int size) -> const ReadoutFont& { return sized.at(size); };
    const PixelCard card = testCard(12, true);
    int width = 0, height = 0;
    cardSize(card, sized[2], width, height);
    EXPECT_EQ(width, 212);
    EXPECT_EQ(height, 196);
    CardSurroundings s;
    s.point = {150, 150, 4, 4};
    s.windowWidth = 200;
    s.windowHeight = 200;
    const CardLayout smaller = layOutCard(card, s, fonts, 2, 4, 2);
    EXPECT_EQ(smaller.textSize, 1);
    EXPECT_EQ(boxOf(smaller.box), (std::vector<int>{90, 50, 106, 98}));
    s.windowWidth = s.windowHeight = 1000;
    EXPECT_EQ(layOutCard(card, s, fonts, 2, 4, 2).textSize, 2);
}

// The window pixels of the box inside a window this large.
long shownArea(const PixelBox& b, int width, int height)
{
    const int left = std::max(b.x, 0), right = std::min(b.x + b.width, width);
    const int bottom = std::max(b.y, 0), top = std::min(b.y + b.height, height);
    return right > left && top > bottom ? long(right - left) * (top - bottom) : 0;
}

// At any window's size and any resolution, the readout, its panel and the bars cover
// at most half of the window, and so does F3's card: at 288 dots an inch (the font and the scale
// three times the bar font's at each size) and at 480 (five times), in windows from
// 30 by 30, at text sizes 1 and 4, with and without the panel, in every corner. In a
// large window nothing gives way; in the smallest ones even the headline does.
TEST(ReadoutLayout, NoMoreThanHalfTheWindowAtAnySizeOrResolution)
{
    const std::vector<std::string> lines = {"Material Ambient Red 0.2 (0 to 1)", "light\tdiffuse 1, 1, 1",
                                            "spot\tcutoff 180, exponent 0", "camera\tdistance 4, azimuth 30"};
    const std::vector<std::string> panel(12, "equation sum 0.5000, 0.2500, 0 of the terms below it");
    const PixelCard card = testCard(12, true);
    const struct {
        int magnified;  // the font and the scale at the size 1, times the bar font's
        int width, height;
        bool everything, nothing;  // every line shown; no line shown
    } cases[] = {
        {3, 30, 30, false, true},      {3, 100, 100, false, false}, {3, 60, 400, false, false},
        {3, 400, 60, false, false},    {3, 200, 200, false, false}, {3, 2000, 2000, true, false},
        {5, 30, 30, false, true},      {5, 100, 100, false, false}, {5, 1000, 40, false, false},
        {5, 40, 1000, false, false},   {5, 640, 480, false, false}, {5, 4000, 3000, true, false},
        {1, 30, 30, false, false},     {1, 1000, 1000, true, false},
    };
    for (const auto& c : cases) {
        std::vector<ReadoutFont> sized;
        for (int k = 0; k <= 4; ++k) sized.push_back(magnifiedFont(barFont(), c.magnified * std::max(k, 1)));
        const ReadoutFonts fonts = [&](double size) -> const ReadoutFont& { return sized.at(int(size)); };
        for (int asked : {1, 4})
            for (bool withPanel : {false, true})
                for (ReadoutCorner corner : {ReadoutCorner::bottomLeft, ReadoutCorner::topRight}) {
                    SCOPED_TRACE(testing::Message() << "x" << c.magnified << " " << c.width << " by " << c.height
                                                    << " size " << asked << (withPanel ? " with the panel" : ""));
                    ReadoutRequest request;
                    request.lines = lines;
                    if (withPanel) request.panel = panel;
                    request.bars = true;
                    request.corner = corner;
                    request.textSize = asked;
                    request.windowWidth = c.width;
                    request.windowHeight = c.height;
                    request.scale = c.magnified;
                    const ReadoutLayout layout = layOutReadout(request, fonts);
                    const long half = long(c.width) * c.height / 2;
                    const long readout = shownArea(layout.box, c.width, c.height) +
                                         shownArea(layout.panelBox, c.width, c.height) +
                                         shownArea(layout.bars, c.width, c.height);
                    EXPECT_LE(readout, half);
                    if (c.everything && asked == 1) {
                        EXPECT_EQ(layout.lines, lines);
                    }
                    if (c.nothing) {
                        EXPECT_TRUE(layout.lines.empty());
                        EXPECT_EQ(layout.box.width * layout.box.height, 0);
                        EXPECT_EQ(layout.bars.width * layout.bars.height, 0);
                    }
                    CardSurroundings around;
                    around.point = {c.width / 2 - 2, c.height / 2 - 2, 4, 4};
                    around.readout = {layout.box, layout.panelBox, layout.bars};
                    around.windowWidth = c.width;
                    around.windowHeight = c.height;
                    const CardLayout placed = layOutCard(card, around, fonts, asked, 4 * c.magnified, 2 * c.magnified);
                    EXPECT_LE(shownArea(placed.box, c.width, c.height), half);
                }
    }
    // The card at size 2 (212 by 196) has a place in a window of 220 by 220, above the
    // point, but would cover 41,552 pixels, more than half of 48,400: it is set at 1.
    std::vector<ReadoutFont> sized;
    for (int k = 0; k <= 4; ++k) sized.push_back(magnifiedFont(barFont(), std::max(k, 1)));
    const ReadoutFonts fonts = [&](double size) -> const ReadoutFont& { return sized.at(int(size)); };
    CardSurroundings around;
    around.point = {100, 210, 4, 4};
    around.windowWidth = around.windowHeight = 220;
    EXPECT_EQ(layOutCard(card, around, fonts, 2, 4, 2).textSize, 1);
}

// The full account: a line too long for the room wrapped at its spaces, the rest
// indented (two words of 20 and a space are 82 pixels, with the indent 4 spaces of 2
// more and 40 of the third word's; at 80 each word on a row of its own), where the
// room holds 40 n's; pages of the rows that fit, each ending in a line that names it, round and
// round; all of it where it fits; nothing where fewer than 8 rows fit.
TEST(PixelCard, TheFullAccountsPages)
{
    const ReadoutFont font = barFont();
    const std::string longer = "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb cccccccccccccccccccc";
    EXPECT_EQ(wrapAccount({longer, "dd"}, font, 82),
              (std::vector<std::string>{longer.substr(0, 41), "    " + longer.substr(42), "dd"}));
    EXPECT_EQ(wrapAccount({longer, "dd"}, font, 80), (std::vector<std::string>{longer.substr(0, 20),
                                                                             "    " + longer.substr(21, 20),
                                                                             "    " + longer.substr(42), "dd"}));
    EXPECT_TRUE(wrapAccount({longer, "dd"}, font, 79).empty());  // less than 40 n's of 2
    std::vector<std::string> lines;
    for (int i = 1; i <= 20; ++i) lines.push_back(std::to_string(i));
    const auto from = [&](int first, int last) {
        return std::vector<std::string>(lines.begin() + first - 1, lines.begin() + last);
    };
    const auto with = [](std::vector<std::string> page, const std::string& note) {
        page.push_back(note);
        return page;
    };
    const std::string turn = ": choose Full Account of the Pixel again for the next";
    EXPECT_EQ(accountPage(lines, 8, 0), with(from(1, 7), "page 1 of 3" + turn));
    EXPECT_EQ(accountPage(lines, 8, 2), with(from(15, 20), "page 3 of 3" + turn));
    EXPECT_EQ(accountPage(lines, 8, 4), with(from(8, 14), "page 2 of 3" + turn));
    EXPECT_EQ(accountPage(lines, 20, 1), lines);
    EXPECT_TRUE(accountPage(lines, 7, 0).empty());

    // In the readout's layout, beside the box of 22 by 48 in a window 200 high: 192
    // rows inside the margins, 18 lines and the padding, the page's 17 and its line.
    ReadoutRequest request;
    request.lines = {"head", "a\tl", "b\tl", "c\tl"};
    std::vector<std::string> account(30, "x");
    request.panel = account;
    request.windowWidth = 1000;
    request.windowHeight = 200;
    for (int page : {0, 1}) {
        request.panelPage = page;
        const ReadoutLayout layout = layOutReadout(request, [&](int) -> const ReadoutFont& { return font; });
        const std::size_t shown = page == 0 ? 17 : 13;
        ASSERT_EQ(layout.panel.size(), shown + 1) << page;
        EXPECT_EQ(layout.panel.back(), "page " + std::to_string(page + 1) + " of 2" + turn);
        EXPECT_EQ(layout.panelBox.x, 4 + 22 + 2);
        EXPECT_EQ(layout.panelBox.y, 4);
        EXPECT_EQ(layout.panelBox.height, int(shown + 1) * 10 + 8);
    }
}

}  // namespace
