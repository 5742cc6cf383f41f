// The pop-up menu on the right button, built from the menu's rows (the core's
// menu_entries): presets, light reset, shading, the light model, the library of
// materials, quit, and the help lists of the binding rows; the settings in force
// marked, and marked again as the state changes, and the font the largest the
// toolkit has while the text is large. The Setups menu lists the folder's setups,
// which the rows cannot know: it is filled from the run's list, and filled again
// when the list or the setup loaded from it changes.
#include "handlers.h"

#include "core/model/commands.h"
#include "core/model/menu_entries.h"
#include "core/setup/setup_folder.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Where each row's entry lies in the toolkit's menus (its menu and its place there,
// from 1) and the label the toolkit was last given for it, a row each in the rows'
// order.
struct ShownEntry {
    int menu;
    int item;
    std::string label;
};
std::vector<ShownEntry> shownEntries;

bool menuOpen = false;

// The menus' numbers, and the font they were last set in.
std::vector<int> builtMenus;
void* shownFont = nullptr;

// The Setups menu and the labels it was last given, one a setup; none while it shows
// its row for an empty folder.
int setupsMenu = 0;
std::vector<std::string> shownSetups;

// The folder's setups as the menu shows them, the one last loaded marked.
std::vector<std::string> setupLabels()
{
    const SetupFolder& folder = viewerRun.setupFolder;
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < folder.setups.size(); ++i)
        labels.push_back((static_cast<int>(i) == folder.loaded ? "* " : "") + folder.setups[i]);
    return labels;
}

void addSetups()
{
    shownSetups = setupLabels();
    for (std::size_t i = 0; i < shownSetups.size(); ++i)
        glutAddMenuEntry(shownSetups[i].c_str(), menuFirstSetup + static_cast<int>(i));
}

// The toolkit's largest bitmap font while the text is large, else its own menu font.
void* menuFont() { return largeMenuFont(viewer) ? GLUT_BITMAP_TIMES_ROMAN_24 : GLUT_BITMAP_HELVETICA_18; }

// freeglut sets the current menu's font, whatever menu it is given: each is made current first.
void setMenuFonts(void* font)
{
    for (int menu : builtMenus) {
        glutSetMenu(menu);
        glutSetMenuFont(menu, font);
    }
    shownFont = font;
}

// The toolkit adds a submenu by its number, so a menu's submenus are made before it.
int buildMenu(MenuList list)
{
    std::vector<int> submenus;
    for (const MenuEntry& e : menuEntries())
        if (e.list == list && e.kind == MenuEntryKind::submenu) submenus.push_back(buildMenu(e.submenu));
    const int menu = glutCreateMenu(menuCommand);
    builtMenus.push_back(menu);
    if (list == MenuList::setups) {
        setupsMenu = menu;
        addSetups();
        if (!shownSetups.empty()) return menu;
    }
    std::size_t next = 0;
    int item = 0;
    for (const MenuEntry& e : menuEntries()) {
        if (e.list != list) continue;
        const std::string label = menuLabel(e, viewer);
        if (e.kind == MenuEntryKind::submenu)
            glutAddSubMenu(label.c_str(), submenus[next++]);
        else
            glutAddMenuEntry(label.c_str(), e.value);
        shownEntries[&e - menuEntries().data()] = {menu, ++item, label};
    }
    return menu;
}

}  // namespace

void buildMenus()
{
    shownEntries.assign(menuEntries().size(), {});
    builtMenus.clear();
    const int main = buildMenu(MenuList::main);
    setMenuFonts(menuFont());
    glutSetMenu(main);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void markMenus()
{
    // The toolkit ends the program at a change to a menu while one is open.
    if (menuOpen) return;
    const std::vector<MenuEntry>& rows = menuEntries();
    const int current = glutGetMenu();
    bool changed = false;
    if (menuFont() != shownFont) {
        setMenuFonts(menuFont());
        changed = true;
    }
    for (std::size_t i = 0; i < shownEntries.size(); ++i) {
        if (!rows[i].setting) continue;
        const std::string label = menuLabel(rows[i], viewer);
        ShownEntry& shown = shownEntries[i];
        if (label == shown.label) continue;
        glutSetMenu(shown.menu);
        glutChangeToMenuEntry(shown.item, label.c_str(), rows[i].value);
        shown.label = label;
        changed = true;
    }
    // The folder's list in place of what the Setups menu showed, or of its row for an
    // empty folder; that row again where the folder is empty now.
    if (setupLabels() != shownSetups) {
        glutSetMenu(setupsMenu);
        for (std::size_t i = std::max<std::size_t>(shownSetups.size(), 1); i > 0; --i) glutRemoveMenuItem(int(i));
        addSetups();
        if (shownSetups.empty())
            for (const MenuEntry& e : rows)
                if (e.list == MenuList::setups) glutAddMenuEntry(e.label.c_str(), e.value);
        changed = true;
    }
    if (changed) glutSetMenu(current);
}

void menuInUse(bool open)
{
    menuOpen = open;
    markMenus();
}

void menuCommand(int value)
{
    if (value == menuQuit) std::exit(0);
    const MenuEntry* entry = findMenuChoice(value);
    if (value >= menuFirstSetup && value < menuFirstSetup + setupFolderLimit)
        loadFolderSetup(value - menuFirstSetup);
    else if (entry && entry->command != Command::none)
        runCommand(entry->command, 0, 0);
    else
        menuChoice(value);
    glutPostRedisplay();
}
