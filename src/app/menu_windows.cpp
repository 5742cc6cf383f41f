#include "menu_windows.h"

#include "handlers.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

namespace {

Display* xDisplay = nullptr;
Window viewerXWindow = 0;

// freeglut has no call that closes a menu: it closes one on a press of a button
// outside it. So a press of the left button, which opens no menu, outside the
// viewer's window is put at the head of the toolkit's queue, where the toolkit reads
// it next, while the menu is still open, and takes it for the menu's.
void closeMenu()
{
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.send_event = True;
    press.xbutton.display = xDisplay;
    press.xbutton.window = viewerXWindow;
    press.xbutton.x = -1;
    press.xbutton.y = -1;
    press.xbutton.button = Button1;
    press.xbutton.same_screen = True;
    XPutBackEvent(xDisplay, &press);
}

// Where the focus follows the pointer, keys reach the menu's window under it, which
// the toolkit gives no keyboard handler of its own.
void menuWindowKey(unsigned char key, int, int)
{
    if (key == escapeKey) closeMenu();
}

// Where a window manager keeps the focus on the viewer's window, keys reach it while
// a menu is open; all but Escape do what they always do.
void keyWhileMenuOpen(unsigned char key, int x, int y)
{
    if (key == escapeKey)
        closeMenu();
    else
        keyboard(key, x, y);
}

// freeglut on X closes a menu on a press in one of the program's windows alone: a
// press anywhere else reaches another client, and the menu stayed open. While a menu
// is open the pointer is grabbed for the viewer's window, the program's own windows
// getting their events as ever (owner events): a press elsewhere comes to the viewer's
// window, outside the menu, which the toolkit takes as the press that closes it.
bool menuShown = false, pointerGrabbed = false;

// The press that opened the menu holds the pointer until its button is let go, and the
// server refuses a grab meanwhile (as it does while another client holds one): the
// grab is tried again a moment later, for as long as the menu stays open.
void grabPointer(int)
{
    if (!menuShown || pointerGrabbed) return;
    pointerGrabbed = XGrabPointer(xDisplay, viewerXWindow, True, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    const unsigned int retryMilliseconds = 10;
    if (!pointerGrabbed) glutTimerFunc(retryMilliseconds, grabPointer, 0);
}

void ungrabPointer()
{
    if (!pointerGrabbed) return;
    XUngrabPointer(xDisplay, CurrentTime);
    XFlush(xDisplay);
    pointerGrabbed = false;
}

// The toolkit calls this with the viewer's window current, as it opens the main menu
// and once it has closed it.
void menuStatus(int status, int, int)
{
    menuShown = status == GLUT_MENU_IN_USE;
    glutKeyboardFunc(menuShown ? keyWhileMenuOpen : keyboard);
    if (menuShown)
        grabPointer(0);
    else
        ungrabPointer();
    menuInUse(menuShown);
}

// The toolkit makes each menu window 300 by 300 pixels, sizes it to its entries when
// it first opens and draws it once then. Mesa's software renderer reads a window's
// size again only after a buffer swap, so that first picture would be drawn into a
// 300 by 300 buffer: the window would show a corner of the menu, shifted by the
// difference in height, until a move of the pointer over it drew it again. One swap
// at the new size, before the toolkit's first picture, makes that picture whole. A menu
// whose labels have changed is sized anew as it opens again, with its old picture still
// in the buffer: cleared first, so that the swap shows none of its old words.
void menuWindowReshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

// The menus are numbered from 1, and glutSetMenu leaves the current menu as it is
// for a number that no menu has.
int menuCount()
{
    const int current = glutGetMenu();
    int count = 0;
    for (;;) {
        glutSetMenu(count + 1);
        if (glutGetMenu() != count + 1) break;
        ++count;
    }
    glutSetMenu(current);
    return count;
}

}  // namespace

void tendMenuWindows(int viewerWindow)
{
    // freeglut numbers its windows in the order it makes them, a menu's own window
    // among them, and gives no other way to reach a menu's window. So the menus,
    // built right after the viewer's window, have the windows numbered after it.
    const int menus = menuCount();
    for (int window = viewerWindow + 1; window <= viewerWindow + menus; ++window) {
        glutSetWindow(window);
        glutKeyboardFunc(menuWindowKey);
        glutReshapeFunc(menuWindowReshape);
    }
    glutSetWindow(viewerWindow);
    xDisplay = glXGetCurrentDisplay();
    viewerXWindow = glXGetCurrentDrawable();
    glutMenuStatusFunc(menuStatus);
}
