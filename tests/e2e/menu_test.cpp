// The pop-up menu through real clicks on its entries: the material presets, the
// light reset, the shade model, the help lists and Quit, checked through the
// reports, the picture and the exit status; Escape, which closes a menu; and the
// menus' first pictures, read from the screen.
#include "scene_geometry.h"
#include "support/published_materials.h"
#include "viewer_fixture.h"

#include <algorithm>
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

// Escape closes the open menu and its submenu wherever the pointer rests: on a menu's
// window, where the keys go when the focus follows the pointer, or on the viewer's,
// where a window manager keeps the focus. It picks nothing, not even the entry under
// the pointer, and the menu opens and picks again afterwards.
TEST_F(MenuTest, EscapeClosesTheMenuAndPicksNothing)
{
    enum class Pointer { onMainMenu, onSubmenu, besideTheMenu };
    const struct {
        const char* where;
        Pointer pointer;
    } cases[] = {{"on Set Material to Brass", Pointer::onMainMenu},
                 {"on Gold in More Materials", Pointer::onSubmenu},
                 {"on the window beside the menu", Pointer::besideTheMenu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::vector<MenuStep> brass = menuPath(menuBrass);
        const std::vector<MenuStep> gold = menuPath(*findMenuChoice(menuFirstMaterial + 10));
        PopupMenu menu;
        ASSERT_TRUE(openMenu(x, window, 100, 100, brass[0].entries, menu)) << "no menu";
        if (c.pointer == Pointer::onMainMenu) {
            movePointer(x, x.root, menuEntryX(menu), menuEntryY(menu, brass[0].entry));
        } else if (c.pointer == Pointer::onSubmenu) {
            PopupMenu materials;
            ASSERT_TRUE(openSubmenu(x, menu, gold[0].entry, gold[1].entries, materials)) << "no More Materials";
            movePointer(x, x.root, menuEntryX(materials), menuEntryY(materials, gold[1].entry));
        } else {
            movePointer(x, window, 400, 400);
        }
        press(XK_Escape);
        ASSERT_TRUE(waitForMenusClosed(x)) << "the menu stayed open";
        EXPECT_EQ(report(XK_F9), initialMaterialReport);
    }
    RgbImage after;
    ASSERT_TRUE(waitForRedraw(x, window, after));
    EXPECT_EQ(countDifferentPixels(after, frame, 2), 0);

    chooseFromMenu(menuBrass);
    EXPECT_EQ(report(XK_F9), brassReport);
}

// A click on the screen outside the viewer's window, on no window of its own, closes
// the open menu and its submenu and picks nothing: F9 over where the menu stood then
// reaches the viewer's window (over an open menu it reaches the menu's, which takes
// no key but Escape). The viewer holds the pointer while the menu is open (the click
// waits for that, which the opening click's release allows), and lets it go with the
// menu; the menu opens and picks as ever.
TEST_F(MenuTest, AClickOutsideTheWindowClosesTheMenu)
{
    WindowGeometry geometry;
    ASSERT_TRUE(windowGeometry(x, window, geometry));
    const std::vector<MenuStep> gold = menuPath(*findMenuChoice(menuFirstMaterial + 10));
    PopupMenu menu, materials;
    ASSERT_TRUE(openMenu(x, window, 100, 100, gold[0].entries, menu)) << "no menu";
    ASSERT_TRUE(openSubmenu(x, menu, gold[0].entry, gold[1].entries, materials)) << "no More Materials";
    ASSERT_TRUE(waitForPointerGrabbed(x)) << "the viewer never held the pointer";
    click(x, x.root, geometry.x + geometry.width + 200, geometry.y + 100, 1);
    ASSERT_TRUE(waitForMenusClosed(x)) << "the menu stayed open";
    movePointer(x, x.root, menuEntryX(menu), menuEntryY(menu, 0));
    EXPECT_EQ(report(XK_F9), initialMaterialReport);
    EXPECT_TRUE(pointerUngrabbed(x));
    chooseFromMenu(menuBrass);
    EXPECT_EQ(report(XK_F9), brassReport);
    EXPECT_TRUE(pointerUngrabbed(x));
}

// Larger Text sets every menu in the toolkit's largest font, Times Roman 24, whose
// entries stand 31 pixels apart against the 25 of its menu font, Helvetica 18; Smaller
// Text, back at size 1, sets them back.
TEST_F(MenuTest, LargerTextSetsTheMenusLarger)
{
    const std::vector<MenuStep> gold = menuPath(*findMenuChoice(menuFirstMaterial + 10));
    const auto entryHeights = [&](int& main, int& submenu) {
        PopupMenu menu, materials;
        ASSERT_TRUE(openMenu(x, window, 100, 100, gold[0].entries, menu)) << "no menu";
        ASSERT_TRUE(openSubmenu(x, menu, gold[0].entry, gold[1].entries, materials)) << "no More Materials";
        main = menu.entryHeight;
        submenu = materials.entryHeight;
        press(XK_Escape);
        ASSERT_TRUE(waitForMenusClosed(x)) << "the menu stayed open";
    };
    const struct {
        int value;
        int height;
    } steps[] = {{menuHelp, 25}, {menuLargerText, 31}, {menuSmallerText, 25}};
    for (const auto& step : steps) {
        SCOPED_TRACE("after menu value " + std::to_string(step.value));
        if (step.value != menuHelp) {
            chooseFromMenu(step.value);
            // The frame sets the menus' font, as it marks their entries.
            RgbImage drawn;
            ASSERT_TRUE(waitForRedraw(x, window, drawn));
        }
        int main = 0, submenu = 0;
        entryHeights(main, submenu);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(main, step.height);
        EXPECT_EQ(submenu, step.height);
    }
}

// freeglut fills a menu with 0.7 grey, 178 of 255, and writes its entries in black.
bool isMenuGrey(Rgb c)
{
    return std::abs(c.r - 178) <= 2 && std::abs(c.g - 178) <= 2 && std::abs(c.b - 178) <= 2;
}

// Whether most of an entry's row of the menu's picture (inside the border) is the
// menu's grey: the row is drawn, and not the screen's paint or a black buffer.
bool rowDrawn(const RgbImage& picture, int entry, int entryHeight)
{
    int grey = 0, all = 0;
    const int top = menuBorder + entry * entryHeight;
    for (int y = top; y < top + entryHeight; ++y)
        for (int x = menuBorder; x < picture.width - menuBorder; ++x, ++all)
            if (isMenuGrey(pixelAt(picture, x, y))) ++grey;
    return grey * 2 > all;
}

// The entries of the menu's picture whose rows are not drawn, counted from 0.
std::vector<int> undrawnEntries(const RgbImage& picture, const PopupMenu& menu)
{
    std::vector<int> undrawn;
    for (int entry = 0; entry < menu.entries; ++entry)
        if (!rowDrawn(picture, entry, menu.entryHeight)) undrawn.push_back(entry);
    return undrawn;
}

// A menu opened for the first time shows all its entries at once, down to the last
// and out to its right edge, while the pointer rests on its corner or on its entry in
// the menu above. The screen is painted over first, so that a row the menu does not
// draw shows as paint, not as what an earlier menu left there. Each menu is opened by
// a program of its own, for the first time.
TEST_F(MenuTest, AMenuOpenedTheFirstTimeIsDrawnWhole)
{
    const struct {
        const char* name;
        std::vector<MenuStep> path;  // to the menu, which is last
    } cases[] = {
        {"the main menu", menuPath(menuRedPlastic)},
        {"More Materials", menuPath(menuFirstMaterial)},
        {"CTRL + Key", helpEntry(2, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) restart(options());
        ASSERT_TRUE(paintOverScreen(x));
        PopupMenu menu;
        ASSERT_TRUE(openMenu(x, window, 100, 100, c.path.front().entries, menu)) << "no menu";
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
            PopupMenu submenu;
            ASSERT_TRUE(openSubmenu(x, menu, c.path[i].entry, c.path[i + 1].entries, submenu))
                << "no submenu at entry " << c.path[i].entry;
            menu = submenu;
        }
        // The toolkit's picture of the menu has come once a row of it shows.
        RgbImage picture;
        ASSERT_TRUE(waitForScreen(
            x, menu.geometry,
            [&](const RgbImage& p) { return undrawnEntries(p, menu).size() < static_cast<std::size_t>(menu.entries); },
            picture))
            << "the menu was never drawn";
        EXPECT_EQ(undrawnEntries(picture, menu), std::vector<int>{}) << "entries not drawn, counted from 0";
        // Its right edge, beside the first entry: the border's grey.
        const Rgb edge = pixelAt(picture, menu.geometry.width - 1, menuBorder + menu.entryHeight / 2);
        EXPECT_EQ(describe(edge), describe(Rgb{128, 128, 128}));
    }
}

// The columns of an entry's row that hold its words, which the toolkit writes in
// black on the menu's grey: from the first dark column to the last.
struct Words {
    int left, right;
};

Words wordsOf(const RgbImage& picture, int entry, int entryHeight)
{
    Words words = {picture.width, -1};
    const int top = menuBorder + entry * entryHeight;
    for (int y = top; y < top + entryHeight; ++y)
        for (int x = menuBorder; x < picture.width - menuBorder; ++x) {
            const Rgb c = pixelAt(picture, x, y);
            if (c.r + c.g + c.b >= 150) continue;
            words.left = std::min(words.left, x);
            words.right = std::max(words.right, x);
        }
    return words;
}

// Whether two entries' rows, of one menu's pictures or two, hold the same pixels in
// the columns from 0 up to columns.
bool sameColumns(const RgbImage& a, int entryA, const RgbImage& b, int entryB, int entryHeight, int columns)
{
    for (int y = 0; y < entryHeight; ++y)
        for (int x = 0; x < columns; ++x) {
            const Rgb p = pixelAt(a, x, menuBorder + entryA * entryHeight + y);
            const Rgb q = pixelAt(b, x, menuBorder + entryB * entryHeight + y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
        }
    return true;
}

// The entry in force is marked with a leading "* ", the words after it as they were:
// once the other is chosen, its words stand further right by the mark's width, the
// words of the entry marked before move back left by as much, and the mark's pixels
// are those the entry marked before showed. Each menu is read as the screen shows it,
// painted over before it opens.
TEST_F(MenuTest, TheEntryInForceIsMarkedAndTheMarkMovesWithTheChoice)
{
    const struct {
        const char* menu;
        int choice, markedBefore;
    } cases[] = {
        {"Shading Model", menuFlatShading, menuSmoothShading},
        {"Light Model, the spot's aim", menuSpotFollowsLight, menuSpotKeepsAim},
        {"View", menuSplitView, menuVerticesView},
    };
    const auto openAndRead = [this](const std::vector<MenuStep>& path, PopupMenu& menu, RgbImage& picture) {
        ASSERT_TRUE(paintOverScreen(x));
        ASSERT_TRUE(openMenu(x, window, 100, 100, path.front().entries, menu)) << "no menu";
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            PopupMenu submenu;
            ASSERT_TRUE(openSubmenu(x, menu, path[i].entry, path[i + 1].entries, submenu)) << "no submenu";
            menu = submenu;
        }
        ASSERT_TRUE(waitForScreen(
            x, menu.geometry, [&](const RgbImage& p) { return undrawnEntries(p, menu).empty(); }, picture))
            << "the menu was never drawn whole";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        const std::vector<MenuStep> path = menuPath(c.choice);
        const int chosen = path.back().entry, marked = menuPath(c.markedBefore).back().entry;
        PopupMenu before, after;
        RgbImage pictureBefore, pictureAfter;
        ASSERT_NO_FATAL_FAILURE(openAndRead(path, before, pictureBefore));
        clickMenuEntry(x, before, chosen);
        ASSERT_TRUE(waitForMenusClosed(x)) << "the menu stayed open";
        // The frame that answers the choice has marked the menus anew.
        RgbImage answered;
        ASSERT_TRUE(waitForRedraw(x, window, answered));
        ASSERT_NO_FATAL_FAILURE(openAndRead(path, after, pictureAfter));
        press(XK_Escape);
        ASSERT_TRUE(waitForMenusClosed(x)) << "the menu stayed open";

        const Words chosenBefore = wordsOf(pictureBefore, chosen, before.entryHeight);
        const Words chosenAfter = wordsOf(pictureAfter, chosen, after.entryHeight);
        const Words markedThen = wordsOf(pictureBefore, marked, before.entryHeight);
        const Words markedNow = wordsOf(pictureAfter, marked, after.entryHeight);
        ASSERT_EQ(before.entryHeight, after.entryHeight);
        const int mark = chosenAfter.right - chosenBefore.right;
        EXPECT_GE(mark, 6) << "no mark before the chosen entry's words";
        EXPECT_EQ(markedThen.right - markedNow.right, mark) << "the entry marked before kept its mark";
        // Up to where the chosen entry's words begin after the mark: the mark alone.
        const int markColumns = chosenBefore.left + mark;
        EXPECT_TRUE(sameColumns(pictureBefore, marked, pictureAfter, chosen, after.entryHeight, markColumns))
            << "the chosen entry's mark is not the one the other showed";
        EXPECT_FALSE(sameColumns(pictureBefore, chosen, pictureAfter, chosen, after.entryHeight, markColumns))
            << "the chosen entry showed its mark before it was chosen";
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
