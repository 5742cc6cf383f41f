#include "core/numbers/number_text.h"
#include "viewer_test.h"

#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/text/readout.h"
#include "core/text/readout_layout.h"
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
        {true, GLUT_KEY_HOME, none, "View pixels (vertices, pixels, difference, split)"},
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

// A box too low for every line keeps the first ones: the headline stays.
TEST(ReadoutFit, ASmallWindowKeepsTheHeadline)
{
    const std::vector<std::string> all = {"headline", "a", "b", "c"};
    const struct {
        int height;
        std::size_t lines;
    } cases[] = {{1000, 4}, {4 * 15 + 12, 4}, {4 * 15 + 11, 3}, {15 + 12, 1}, {10, 1}, {0, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = all;
        fitReadout(lines, c.height);
        EXPECT_EQ(lines, std::vector<std::string>(all.begin(), all.begin() + c.lines)) << c.height;
    }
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
    // A picture with no lit pixel measured none.
    viewer.lightingView = LightingView::difference;
    viewerRun.lightingDifference = {true, 0, 0, 0, Surface::background, 0};
    const std::vector<std::string> lines = readoutLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tlargest difference: 0/255"), lines.end());
}

}  // namespace

namespace {

// A font in which every character is a bar two pixels high at the pen, three wide
// for 'l' and one for the rest, with advances of 4 ('l') and 2.
ReadoutFont barFont()
{
    ReadoutFont font;
    for (int g = 0; g < glyphCount; ++g) {
        const bool wide = firstGlyph + g == 'l';
        font.advance[g] = wide ? 4 : 2;
        font.start[g] = static_cast<int>(font.pixels.size());
        if (firstGlyph + g == ' ') continue;
        for (int dx = 0; dx < (wide ? 3 : 1); ++dx)
            for (int dy = 0; dy < 2; ++dy) font.pixels.push_back({dx, dy});
    }
    font.start[glyphCount] = static_cast<int>(font.pixels.size());
    return font;
}

bool inked(const ReadoutImage& image, int x, int y)
{
    const unsigned char* p = &image.rgb[(std::size_t(y) * image.width + x) * 3];
    return p[0] == readoutInk[0] && p[1] == readoutInk[1] && p[2] == readoutInk[2];
}

// The bar font sets "head" 8 pixels wide and "a\tl" 58 + 4: the box is 74 wide, and
// 15 a line and 12 of padding high, 4 pixels from the corner; the bars are 167 by 42
// and their legend under them 12 high (the "1" and the names each a row of 4, and 4 of
// padding), and they go 2 pixels above the box, else 2 to its right, else nowhere.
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
        {500, 500, true, 4, {4, 4, 74, 72}, {4, 78, 167, 54}},
        {500, 500, false, 4, {4, 4, 74, 72}, {0, 0, 0, 0}},
        {500, 136, true, 4, {4, 4, 74, 72}, {4, 78, 167, 54}},  // the bars' top on the margin
        {500, 135, true, 4, {4, 4, 74, 72}, {80, 4, 167, 54}},
        {251, 100, true, 4, {4, 4, 74, 72}, {80, 4, 167, 54}},
        {250, 100, true, 4, {4, 4, 74, 72}, {0, 0, 0, 0}},  // too narrow beside it as well
        {500, 62, true, 2, {4, 4, 74, 42}, {80, 4, 167, 54}},
        {500, 61, true, 2, {4, 4, 74, 42}, {0, 0, 0, 0}},
        {500, 49, true, 1, {4, 4, 20, 27}, {0, 0, 0, 0}},
        {500, 10, true, 1, {4, 4, 20, 27}, {0, 0, 0, 0}},  // the headline, whatever the height
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        const ReadoutLayout layout = layOutReadout(lines, font, c.width, c.height, c.bars);
        EXPECT_EQ(layout.lines, std::vector<std::string>(lines.begin(), lines.begin() + c.lines));
        for (const auto& [seen, expected] : {std::pair{layout.box, c.box}, std::pair{layout.bars, c.barsBox}})
            EXPECT_EQ(std::vector<int>({seen.x, seen.y, seen.width, seen.height}),
                      std::vector<int>({expected.x, expected.y, expected.width, expected.height}));
    }
    const PixelBox box = {4, 4, 74, 72};
    EXPECT_TRUE(inBox(box, 4, 4));
    EXPECT_TRUE(inBox(box, 77, 75));
    EXPECT_FALSE(inBox(box, 78, 4));
    EXPECT_FALSE(inBox(box, 4, 76));
    EXPECT_FALSE(inBox(box, 3, 4));
    EXPECT_FALSE(inBox(box, 4, 3));
    EXPECT_FALSE(inBox(PixelBox{}, 0, 0));
}

TEST(ReadoutImage, TextIsSetLineByLineWithTheValuesInTheirColumn)
{
    const ReadoutFont font = barFont();
    ReadoutImage image;
    setReadout({"l a", "x\tl"}, font, image);
    // 6 pixels of padding each side; the widest line is the label column, 58, and "l".
    EXPECT_EQ(image.width, 6 + 58 + 4 + 6);
    EXPECT_EQ(image.height, 2 * 15 + 2 * 6);
    ASSERT_EQ(image.rgb.size(), std::size_t(image.width) * image.height * 3);

    // Rows count from the bottom: the first line's baseline lies 6 + 15 - 3 below the top.
    const int first = image.height - 6 - 15 + 3, second = first - 15;
    int ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) ink += inked(image, x, y);
    EXPECT_EQ(ink, 6 + 2 + 2 + 6);  // "l", "a", then "x" and "l": the space has none
    for (int dx = 0; dx < 3; ++dx) {
        EXPECT_TRUE(inked(image, 6 + dx, first));
        EXPECT_TRUE(inked(image, 6 + dx, first + 1));
        EXPECT_TRUE(inked(image, 6 + 58 + dx, second));
    }
    EXPECT_TRUE(inked(image, 6 + 4 + 2, first));  // "a" after "l" and the space
    EXPECT_TRUE(inked(image, 6, second));         // the label "x"
    const unsigned char* corner = &image.rgb[0];
    EXPECT_EQ(corner[0], readoutBox[0]);
    EXPECT_EQ(corner[1], readoutBox[1]);
    EXPECT_EQ(corner[2], readoutBox[2]);
}

// In the bar font a label is 4 rows high (the glyphs' 2, and the dark edge), its
// baseline on its second row: "emission" 18 wide, "ambient" and "diffuse" 16,
// "specular" 20, "1" 4. Under the bars, 167 wide: the "1" on a row of its own centred
// under the mark at 4 + 6 + 3 + 100, then each term's swatch of 2 (two thirds of the
// 3 rows above the baseline) and its name 3 further on, 8 apart, all on one row, and
// 4 rows of padding below.
TEST(BarsLegend, EachTermsColourBesideItsNameAndTheOneUnderTheMark)
{
    const ReadoutFont font = barFont();
    const BarsLegend legend = layOutBarsLegend(font);
    EXPECT_EQ(legend.width, 167);
    EXPECT_EQ(legend.height, 2 * 4 + 4);
    EXPECT_EQ(legend.swatch, 2);
    EXPECT_EQ(legend.one.x, 113 - 2);
    EXPECT_EQ(legend.one.y, 8);
    const int x[4] = {4, 4 + 5 + 18 + 8, 35 + 5 + 16 + 8, 64 + 5 + 16 + 8};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(barsLegendNames[t]);
        EXPECT_EQ(legend.swatches[t].x, x[t]);
        EXPECT_EQ(legend.swatches[t].y, 4 + 1);  // on the baseline
        EXPECT_EQ(legend.names[t].x, x[t] + 2 + 3);
        EXPECT_EQ(legend.names[t].y, 4);
    }
    int width = 0, height = 0;
    termBarsSize(font, width, height);
    EXPECT_EQ(width, 167);
    EXPECT_EQ(height, 42 + 12);

    ReadoutImage image;
    setBarsLegend(font, image);
    ASSERT_EQ(image.width, 167);
    ASSERT_EQ(image.height, 12);
    const auto at = [&](int px, int py) { return &image.rgb[(std::size_t(py) * image.width + px) * 3]; };
    for (int t = 0; t < 4; ++t) {
        int count = 0;
        for (int py = 0; py < image.height; ++py)
            for (int px = 0; px < image.width; ++px) count += std::equal(barColours[t], barColours[t] + 3, at(px, py));
        EXPECT_EQ(count, 4) << barsLegendNames[t];
        EXPECT_TRUE(std::equal(barColours[t], barColours[t] + 3, at(x[t], 5)));
        // The name's first letter in the readout's ink, after its edge.
        EXPECT_TRUE(std::equal(readoutInk, readoutInk + 3, at(x[t] + 5 + 1, 5)));
    }
    // The "1" in the mark's colour: its glyph's two pixels, under the mark's column less one.
    EXPECT_TRUE(std::equal(barClampMark, barClampMark + 3, at(112, 9)));
    EXPECT_TRUE(std::equal(barClampMark, barClampMark + 3, at(112, 10)));

    // With a font twice as tall and wide, the names no longer fit one row.
    ReadoutFont big;
    for (int g = 0; g < glyphCount; ++g) {
        big.advance[g] = 12;
        big.start[g] = static_cast<int>(big.pixels.size());
        for (int dx = 0; dx < 10; ++dx)
            for (int dy = -3; dy < 10; ++dy) big.pixels.push_back({dx, dy});
    }
    big.start[glyphCount] = static_cast<int>(big.pixels.size());
    // A label is 15 high, its baseline 4 up; "specular" 8 * 12 + 1 - (-1) = 98 wide.
    const BarsLegend tall = layOutBarsLegend(big);
    EXPECT_EQ(tall.swatch, 7);
    EXPECT_EQ(tall.width, 167);
    // emission (96 + 2) then ambient (84 + 2) need 4 + 10 + 98 + 8 + 10 + 86 > 163: a row each.
    EXPECT_EQ(tall.height, 5 * 15 + 4);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(tall.names[t].y, tall.height - (t + 2) * 15) << barsLegendNames[t];
}

// A label alone: "la" in the bar font is the pen's 6 pixels wide, a pixel of edge each
// side, and the font's 2 rows with one of edge above and below; the ink where the
// glyphs set pixels, the box's dark colour round them, clear everywhere else.
TEST(LabelImage, TheTextInItsInkWithADarkEdgeOnAClearGround)
{
    const unsigned char ink[3] = {0, 255, 255};
    LabelImage label;
    setLabel("la", barFont(), ink, label);
    ASSERT_EQ(label.width, 8);
    ASSERT_EQ(label.height, 4);
    EXPECT_EQ(label.baseline, 1);
    ASSERT_EQ(label.rgba.size(), std::size_t(8 * 4 * 4));
    // Rows from the bottom: edge, the glyphs' two rows, edge. 'l' is three pixels at
    // columns 1 to 3, 'a' one at 5.
    const char* rows[4] = {"eeeeeee.", "eiiieie.", "eiiieie.", "eeeeeee."};
    for (int y = 0; y < 4; ++y)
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
    EXPECT_EQ(std::vector<int>({width, height, baseline}), std::vector<int>({8, 4, 1}));
}

}  // namespace
