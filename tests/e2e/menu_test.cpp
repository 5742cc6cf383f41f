// The pop-up menu through real clicks on its entries: the material presets, the
// light reset, the shade model, the help lists and Quit, checked through the
// reports, the picture and the exit status.
#include "scene_geometry.h"
#include "support/published_materials.h"
#include "viewer_fixture.h"

#include <cstdlib>

namespace {

using MenuTest = ViewerTest;

// Help > one of its five lists > an entry of that list.
std::vector<MenuStep> helpEntry(int list, int entry)
{
    return menuPath(menuEntryAt(menuEntryAt(MenuList::help, list).submenu, entry));
}

const std::vector<std::string> brassReport = {
    "Materials Structure ",          "ambient: 0.33, 0.22, 0.03, 1", "diffuse: 0.78, 0.57, 0.11, 1",
    "specular: 0.99, 0.91, 0.81, 1", "emission: 0, 0, 0, 1",         "shininess: 28"};

// Brass lit by white light: red strongest, green at about three quarters of it,
// little blue.
bool isBrass(Rgb c)
{
    return c.r >= 60 && c.g * 100 >= c.r * 55 && c.g * 100 <= c.r * 85 && c.b * 2 < c.g;
}

bool isRed(Rgb c) { return c.r >= 40 && c.g * 2 < c.r && c.b * 2 < c.r; }

// The front sphere's middle, right under the centre of the view.
int frontSphereCentre(const RgbImage& image, bool (*matches)(Rgb))
{
    return countPixelsNear(image, image.width / 2, image.height / 2, 3, matches);
}

TEST_F(MenuTest, MaterialPresetsReplaceTheEditedMaterial)
{
    press(XK_q);
    press(XK_t, shiftKey);
    chooseFromMenu(menuBrass);
    EXPECT_EQ(report(XK_F9), brassReport);
    RgbImage brass;
    ASSERT_TRUE(waitForRedraw(x, window, brass));
    EXPECT_EQ(frontSphereCentre(frame, isRed), 49);
    EXPECT_EQ(frontSphereCentre(brass, isBrass), 49) << describe(pixelAt(brass, 250, 250));

    press(XK_e, shiftKey);
    chooseFromMenu(menuRedPlastic);
    EXPECT_EQ(report(XK_F9), initialMaterialReport);
    RgbImage red;
    ASSERT_TRUE(waitForRedraw(x, window, red));
    EXPECT_EQ(countDifferentPixels(red, frame, 2), 0);
}

// Each entry of More Materials, clicked, makes F9 print the published table's values,
// shininess as 128 times the table's fraction, with emission black and alpha 1; the
// rear copy stays brass.
TEST_F(MenuTest, EveryLibraryMaterialPrintsThePublishedValues)
{
    const std::vector<PublishedMaterial> table = readPublishedMaterials(MATERIALS_TSV);
    ASSERT_EQ(table.size(), 24u) << MATERIALS_TSV;
    const auto colour = [](const float* c) {
        return number(c[0]) + ", " + number(c[1]) + ", " + number(c[2]) + ", 1";
    };
    // On the brass copy's sphere, whose centre lies just beyond the window's right edge.
    const WindowPoint rearCentre = project({0, 0, -3}, Camera{}, frame.width, frame.height);
    const int rearX = static_cast<int>(rearCentre.x) - 20, rearY = static_cast<int>(rearCentre.y);
    const Rgb rear = pixelAt(frame, rearX, rearY);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PublishedMaterial& m = table[i];
        SCOPED_TRACE(titleCase(m.name));
        chooseFromMenu(menuFirstMaterial + static_cast<int>(i));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(report(XK_F9), (std::vector<std::string>{
                                     "Materials Structure ", "ambient: " + colour(m.ambient),
                                     "diffuse: " + colour(m.diffuse), "specular: " + colour(m.specular),
                                     "emission: 0, 0, 0, 1", "shininess: " + number(m.shininessFraction * 128)}));
    }
    RgbImage last;
    ASSERT_TRUE(waitForRedraw(x, window, last));
    EXPECT_GT(countDifferentPixels(last, frame, 2), 1000) << "yellow rubber looks like red plastic";
    const Rgb rearNow = pixelAt(last, rearX, rearY);
    EXPECT_LE(std::abs(rearNow.r - rear.r) + std::abs(rearNow.g - rear.g) + std::abs(rearNow.b - rear.b), 3)
        << "the brass copy changed from " << describe(rear) << " to " << describe(rearNow);
}

TEST_F(MenuTest, ResetLightRestoresTheLightAndAmbientOnly)
{
    const struct {
        unsigned long key;
        unsigned modifiers;
    } edits[] = {
        {XK_q, controlKey}, {XK_t, altKey},  {XK_c, altKey},       {XK_x, controlKey},
        {XK_j, controlKey}, {XK_l, controlKey}, {XK_n, controlKey}, {XK_b, controlKey},
        {XK_v, controlKey}, {XK_Left, controlKey}, {XK_Up, controlKey}, {XK_F4, controlKey},
        {XK_q, noModifiers}, {XK_g, shiftKey}, {XK_Right, noModifiers},
    };
    for (const auto& edit : edits) press(edit.key, edit.modifiers);
    RgbImage edited;
    ASSERT_TRUE(waitForRedraw(x, window, edited));
    const Reports before = allReports();
    ASSERT_NE(before, initialReports);

    chooseFromMenu(menuResetLight);
    // The position and direction in F10 are those of the frame drawn since.
    RgbImage reset;
    ASSERT_TRUE(waitForRedraw(x, window, reset));
    EXPECT_EQ(report(XK_F7), initialSceneAmbientReport);
    EXPECT_EQ(report(XK_F8), before[1]);
    EXPECT_EQ(report(XK_F9), before[2]);
    EXPECT_EQ(report(XK_F10), initialLightReport);

    // With the material and the background put back and the camera turned back by
    // hand, the picture is the first one: the light is back where it was on screen
    // too, and the camera was left alone.
    chooseFromMenu(menuRedPlastic);
    press(XK_g);
    press(XK_Left);
    RgbImage back;
    ASSERT_TRUE(waitForRedraw(x, window, back));
    EXPECT_EQ(countDifferentPixels(back, frame, 2), 0);
}

// Steps of the colour between neighbouring pixels down the lit lower half of the
// front sphere, larger than a smooth gradient ever makes: smooth shading changes
// the colour by a few levels a pixel, flat shading holds it over a facet and jumps.
int shadingSteps(const RgbImage& image)
{
    const int x = image.width / 2;
    int steps = 0;
    for (int y = image.height / 2 + 5; y < image.height / 2 + 35; ++y)
        if (std::abs(pixelAt(image, x, y + 1).r - pixelAt(image, x, y).r) > 6) ++steps;
    return steps;
}

TEST_F(MenuTest, FlatShadingShowsTheFacetsUntilSmoothShading)
{
    EXPECT_EQ(shadingSteps(frame), 0);
    chooseFromMenu(menuFlatShading);
    RgbImage flat;
    ASSERT_TRUE(waitForRedraw(x, window, flat));
    EXPECT_GE(shadingSteps(flat), 4);
    EXPECT_GT(countDifferentPixels(flat, frame, 2), 1000);

    // The shade model is no part of the light.
    chooseFromMenu(menuResetLight);
    RgbImage stillFlat;
    ASSERT_TRUE(waitForRedraw(x, window, stillFlat));
    EXPECT_EQ(countDifferentPixels(stillFlat, flat, 2), 0);

    chooseFromMenu(menuSmoothShading);
    RgbImage smooth;
    ASSERT_TRUE(waitForRedraw(x, window, smooth));
    EXPECT_EQ(countDifferentPixels(smooth, frame, 2), 0);
}

TEST_F(MenuTest, HelpEntriesChangeNothing)
{
    // An edited state, which a help entry that acted as a preset or a reset would lose.
    for (const auto& edit : {std::pair{XK_q, noModifiers}, std::pair{XK_q, controlKey},
                             std::pair{XK_g, shiftKey}, std::pair{XK_F4, controlKey}})
        press(edit.first, edit.second);
    RgbImage edited;
    ASSERT_TRUE(waitForRedraw(x, window, edited));
    const Reports before = allReports();

    const struct {
        int list, entry;
    } entries[] = {{0, 0}, {0, 28}, {1, 0}, {2, 24}, {3, 18}, {4, 0}, {4, 2}};
    for (const auto& e : entries) {
        SCOPED_TRACE("help list " + std::to_string(e.list) + ", entry " + std::to_string(e.entry));
        chooseFromMenu(helpEntry(e.list, e.entry));
        if (HasFatalFailure()) return;
        RgbImage after;
        ASSERT_TRUE(waitForRedraw(x, window, after));
        EXPECT_EQ(countDifferentPixels(after, edited, 2), 0);
        EXPECT_EQ(allReports(), before);
    }
}

TEST_F(MenuTest, QuitEndsTheProgramWithStatus0)
{
    chooseFromMenu(menuQuit);
    ASSERT_TRUE(waitForExit(program)) << "still running after Quit";
    EXPECT_EQ(describeStatus(program.status), "exit status 0");
    EXPECT_TRUE(waitForWindowGone(x, window));
}

}  // namespace
