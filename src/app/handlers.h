// The toolkit's callbacks. Each reads its input (key, modifiers, pointer), hands it to
// the plain functions of the core, which change the viewer state, and posts the
// redisplay; the frame sends the state to OpenGL.
#pragma once

#include "core/model/bindings.h"
#include "files/file_system.h"

void display();
void reshape(int width, int height);
void keyboard(unsigned char key, int x, int y);
void specialKeys(int key, int x, int y);

// What the two key callbacks do once they have read the modifiers (the shift, ctrl
// and alt bits); the toolkit answers glutGetModifiers only inside an input callback,
// so tests call these with the modifiers of their choice.
void keyboardInput(unsigned char key, int modifiers);
// (x, y) is the pointer's position in the window as the toolkit passes it.
void specialKeyInput(int key, int modifiers, int x, int y);
void mouseButton(int button, int state, int x, int y);
void mouseMotion(int x, int y);
void passiveMotion(int x, int y);

// Creates the menu tree, its settings in force marked for the viewer state and its
// font as the state's text size asks (largeMenuFont), and attaches it to the right
// mouse button.
void buildMenus();
void menuCommand(int value);

// Gives the entries whose mark the viewer state has changed their new labels, and the
// menus the font the state now asks for; the frame calls it, so that the menu follows
// every change, whatever made it. While a menu is open, which the toolkit's menu
// status tells (menuInUse), labels and font wait until it closes.
void markMenus();
void menuInUse(bool open);

// The special-key handler's commands: the captures (the current frame is drawn into
// the back buffer first, so the file holds what is on screen; a failure is reported
// on standard error), the reports, F3 at the pointer's position (x, y), the readout,
// the setup code and the setup file.
void runCommand(Command command, int x, int y);

// A capture: the current frame drawn into the back buffer and saved by writer
// (saveTGA, saveBMP or savePNG) under fileName; a failure is one line on standard
// error. True when the file was saved.
using CaptureWriter = bool (*)(const FileSystem& files, const char* fileName);
bool saveFrame(CaptureWriter writer, const char* fileName);
// The same save of the frame already drawn, at the viewport's size.
bool saveDrawnFrame(CaptureWriter writer, const char* fileName);

// A save of fileName that failed with errno value error: one line on standard error,
// and the readout's headline says the same.
void reportSaveFailure(const char* fileName, int error);

// F5: the state to the setup file. A failure is one line on standard error, and the
// program goes on.
void saveSetup();

// F6: the setup file read whole becomes the state and the window takes its size; a
// missing or faulty file is one line on standard error and changes nothing. Returns
// whether the setup was taken.
bool reloadSetup(ViewerState& state);

// The setup file at path read whole onto state, and the window given its size, as F6
// does; false, with the failure in one line on standard error and state untouched,
// where it cannot be read or is faulty.
bool loadSetupFile(ViewerState& state, const char* path);

// The folder of setups at start-up: that of the setup named on the command line
// (null for none), from whose place the keys step, or the working directory.
void startSetupFolder(const char* setupFile);
// The folder of setups (the run's): its list read again, the places of the setups last
// loaded and tried found again by their names.
void readSetupFolder();
// Loads the folder's setup at this place as F6 loads its file, as one undoable change,
// and names it in the window's title; a faulty one changes nothing but the place
// that the keys step on from.
void loadFolderSetup(int place);
// Ctrl+Page Down and Up: the next or the previous setup of the folder loaded, or the
// readout's headline says there is none.
void stepFolderSetup(int sign);

// Full screen, the window's place and size kept in the run first; and back to them.
// Each does nothing where the window is so already.
void enterFullScreen();
void leaveFullScreen();
