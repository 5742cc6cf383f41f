// The pop-up menu on the right button: presets, light reset, shading, the light
// model, the library of materials, quit, and the help lists, which come from the
// binding tables.
#include "handlers.h"

#include "core/model/commands.h"
#include "core/model/materials.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <initializer_list>

namespace {

int helpList(HelpGroup group)
{
    const int menu = glutCreateMenu(menuCommand);
    for (BindingTable table : {keyboardBindings(), specialBindings()})
        for (std::size_t i = 0; i < table.count; ++i)
            if (table.rows[i].group == group) glutAddMenuEntry(table.rows[i].help, menuHelp);
    return menu;
}

}  // namespace

void buildMenus()
{
    const int keyOnly = helpList(HelpGroup::keyOnly);
    const int shiftKey = helpList(HelpGroup::shiftKey);
    const int ctrlKey = helpList(HelpGroup::ctrlKey);
    const int altKey = helpList(HelpGroup::altKey);
    const int moreKeys = helpList(HelpGroup::moreKeys);

    const int help = glutCreateMenu(menuCommand);
    glutAddSubMenu("Key Only", keyOnly);
    glutAddSubMenu("Shift + Key", shiftKey);
    glutAddSubMenu("CTRL + Key", ctrlKey);
    glutAddSubMenu("ALT + Key", altKey);
    glutAddSubMenu("More Keys", moreKeys);

    const int shading = glutCreateMenu(menuCommand);
    glutAddMenuEntry("Use Flat Shading", menuFlatShading);
    glutAddMenuEntry("Use Smooth Shading", menuSmoothShading);

    const int lightModel = glutCreateMenu(menuCommand);
    glutAddMenuEntry("Use Local Viewer", menuLocalViewer);
    glutAddMenuEntry("Use Infinite Viewer", menuInfiniteViewer);
    glutAddMenuEntry("Use Two-Sided Lighting", menuTwoSidedLighting);
    glutAddMenuEntry("Use One-Sided Lighting", menuOneSidedLighting);
    glutAddMenuEntry("Use Positional Light", menuPositionalLight);
    glutAddMenuEntry("Use Directional Light", menuDirectionalLight);

    const int moreMaterials = glutCreateMenu(menuCommand);
    const MaterialTable library = materialLibrary();
    for (std::size_t i = 0; i < library.count; ++i)
        glutAddMenuEntry(library.rows[i].name, menuFirstMaterial + static_cast<int>(i));

    glutCreateMenu(menuCommand);
    glutAddMenuEntry("Set Material to Red Plastic", menuRedPlastic);
    glutAddMenuEntry("Set Material to Brass", menuBrass);
    glutAddMenuEntry("Reset Light", menuResetLight);
    glutAddSubMenu("Shading Model", shading);
    glutAddSubMenu("Light Model", lightModel);
    glutAddSubMenu("More Materials", moreMaterials);
    glutAddSubMenu("Help", help);
    glutAddMenuEntry("Quit", menuQuit);
    // The main menu is current, having been created last.
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void menuCommand(int value)
{
    if (value == menuQuit) std::exit(0);
    menuChoice(value);
    glutPostRedisplay();
}
