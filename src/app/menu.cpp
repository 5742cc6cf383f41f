// The pop-up menu on the right button, built from the menu's rows (the core's
// menu_entries): presets, light reset, shading, the light model, the library of
// materials, quit, and the help lists of the binding rows.
#include "handlers.h"

#include "core/model/commands.h"
#include "core/model/menu_entries.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <vector>

namespace {

// The toolkit adds a submenu by its number, so a menu's submenus are made before it.
int buildMenu(MenuList list)
{
    std::vector<int> submenus;
    for (const MenuEntry& e : menuEntries())
        if (e.list == list && e.kind == MenuEntryKind::submenu) submenus.push_back(buildMenu(e.submenu));
    const int menu = glutCreateMenu(menuCommand);
    std::size_t next = 0;
    for (const MenuEntry& e : menuEntries()) {
        if (e.list != list) continue;
        if (e.kind == MenuEntryKind::submenu)
            glutAddSubMenu(e.label.c_str(), submenus[next++]);
        else
            glutAddMenuEntry(e.label.c_str(), e.value);
    }
    return menu;
}

}  // namespace

void buildMenus()
{
    buildMenu(MenuList::main);
    // The main menu is current, having been created last.
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void menuCommand(int value)
{
    if (value == menuQuit) std::exit(0);
    menuChoice(value);
    glutPostRedisplay();
}
