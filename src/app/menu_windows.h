// What the viewer adds to the toolkit's pop-up menus, which freeglut draws and runs
// in windows of its own: Escape and a click outside the viewer's window close an open
// menu, and a menu opened for the first time is drawn whole.
#pragma once

// Called once with the viewer's window (the number glutCreateWindow gave) current,
// right after the menus are built: their windows are the first the toolkit makes
// after the viewer's.
void tendMenuWindows(int viewerWindow);
