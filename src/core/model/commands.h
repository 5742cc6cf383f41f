// What each input does to the viewer state, apart from the toolkit calls that the
// callbacks make around it: plain functions that a test can call with any key,
// modifiers or pointer position. They change the shared state and the run's record
// (run.h) and nothing else; the next frame sends what OpenGL needs.
#pragma once

#include "core/model/bindings.h"
#include "core/model/change.h"
#include "core/model/menu_entries.h"
#include "core/model/run.h"

#include <functional>
#include <string>

// Every change of the state, whatever the input (a key, a drag, a menu choice, F6's
// reload): the state before is kept, edit makes the change, and when it returns true
// the change is noted for the readout and kept as an undo step, where it changed the
// state (a drag's motion joins its drag's one step). An edit that returns false (a
// file that could not be read, a drag's motion that turned nothing) is not noted.
// While the spot follows the light, a change that moves the light (but a reload) aims
// the spot at the centre again, in the same step. Returns what edit returned.
bool change(const LastChange& noted, const std::function<bool(ViewerState&)>& edit);

// The last save's words for the readout's headline, noted as the last change.
void noteSave(const std::string& text);

// The toolkit's left button and its press, as the mouse callback delivers them.
constexpr int toolkitLeftButton = 0, toolkitButtonDown = 0;

// A character key with the modifiers held (see heldModifiers), while the typed line
// is closed (typed_keys.h has the keys while it is open). Edits the state, undoes or
// redoes a change, or opens the typed line, and returns Command::undo, Command::redo
// or Command::typeLine for those (so that the window can follow the size an undo
// restored), else Command::none.
Command keyboardCommand(unsigned char key, int modifiers);

// A special key with the modifiers held. Edits the state and returns the command
// that the key asks for (a capture or a report), or Command::none.
Command specialKeyCommand(int key, int modifiers);

// What a mouse button event asks of the window: a frame, where the press on a value,
// which the readout marks while it is held, began or ended; and for a click on a value
// (a press and a release with less than a step's way between), its row and part, for
// the typed line.
struct MouseAnswer {
    bool redisplay = false;
    const Parameter* clickedRow = nullptr;
    int clickedPart = 0;
};

// A mouse button event: a left press starts a drag of what it landed on (target),
// anything else ends it, the drag's changes one undo step.
MouseAnswer mouseButtonCommand(int button, int state, int x, int y, const PressTarget& target = {});

// Pointer motion with a button held. A drag from the scene turns the camera, half a
// degree a pixel; one from a value steps it with its keys' rows, its raising key's for
// each step to the right of the press and its lowering key's for each step back; one
// from the light's marker moves the light as Ctrl and the arrow keys do, a step for a
// step's way in each direction; one from the readout beside its values does nothing.
// Returns whether a redisplay is due.
bool mouseMotionCommand(int x, int y);

// F11: the readout shown where it was hidden, and hidden where it was shown whole or
// compact, as one change.
void switchReadout();

// A menu choice (a MenuId): its row's edit of the state, or where the row has one and
// it is in force, what the row does again (the full account's next page); Quit, the
// help entries and a value of no choice change nothing, nor does Aim the Spot at the
// Pinned Point while nothing is pinned, which the readout's headline then says.
void menuChoice(int value);

// The camera's azimuth after a drag turned it, back in 0 to 360 however far it went.
double wrappedAzimuth(double degrees);

// Reset Light: the light (positional again), its angles and distance, the light
// model and the global ambient, as at start-up. The material, the background, the
// camera and the shade model stay.
void resetLight(ViewerState& state);
