#include "core/model/commands.h"

#include "core/model/history.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

static bool lightMoved(const ViewerState& before, const ViewerState& after)
{
    return after.lightTheta != before.lightTheta || after.lightPhi != before.lightPhi ||
           after.lightDistance != before.lightDistance;
}

bool change(const LastChange& noted, const std::function<bool(ViewerState&)>& edit)
{
    const ViewerState before = viewer;
    if (!edit(viewer)) return false;
    // Here, where every input's change passes, so that no way of moving the light is
    // missed. A reload is a whole setup and keeps the spot's angles that it holds.
    const bool wholeSetup = noted.kind == ChangeKind::setupReloaded || noted.kind == ChangeKind::setupLoaded;
    if (viewer.spotFollowsLight && !wholeSetup && lightMoved(before, viewer))
        aimSpotAtCentre(viewer);
    viewerRun.lastChange = noted;
    recordChange(before, noted);
    return true;
}

void noteSave(const std::string& text)
{
    viewerRun.lastSaveText = text;
    viewerRun.lastChange = {ChangeKind::saved, nullptr, 0};
}

// A row that edits a value: the readout names it even where it stood at its limit.
// The one-off commands change nothing here.
static void applyRow(const Binding& b)
{
    if (!b.edit) return;
    change({ChangeKind::binding, &b, 0}, [&b](ViewerState& state) {
        applyBinding(state, b);
        return true;
    });
}

// With Ctrl the toolkit delivers a letter as its control code (1 for a ... 26 for z);
// adding 96 in 8 bits gives the letter back.
static int letterOfControlCode(unsigned char key) { return static_cast<unsigned char>(key + 96); }

// The row of a character key. Ctrl with Shift is the plain table but for its own rows
// (redo), so that every other key with them does what it did.
static const Binding* keyboardRow(unsigned char key, int modifiers)
{
    if (modifiers == (shiftModifier | ctrlModifier))
        if (const Binding* b = findBinding(keyboardBindings(), KeyTable::ctrlShift, letterOfControlCode(key)))
            return b;
    const KeyTable table = selectKeyTable(modifiers);
    int letter = key;
    if (table == KeyTable::ctrl) letter = letterOfControlCode(key);
    // Alt with Shift is the plain table, so a capital letter with Alt alone comes from
    // Caps Lock: the key pressed is the small letter.
    if (table == KeyTable::alt && key >= 'A' && key <= 'Z') letter = key - 'A' + 'a';
    const Binding* b = findBinding(keyboardBindings(), table, letter);
    // Ctrl+Shift+m and Ctrl+Alt+m arrive as Enter's 13 too: Enter counts alone or with
    // Shift, so that those keys still do nothing.
    if (b && b->command == Command::typeLine && (modifiers & (ctrlModifier | altModifier))) return nullptr;
    return b;
}

Command keyboardCommand(unsigned char key, int modifiers)
{
    const Binding* b = keyboardRow(key, modifiers);
    if (!b) return Command::none;
    if (b->command == Command::undo)
        undoChange();
    else if (b->command == Command::redo)
        redoChange();
    else if (b->command == Command::typeLine)
        openTypedLine(viewerRun.typedLine);
    else
        applyRow(*b);
    return b->command;
}

Command specialKeyCommand(int key, int modifiers)
{
    const Binding* b = modifiers == shiftModifier ? findBinding(specialBindings(), KeyTable::shift, key) : nullptr;
    if (!b) b = findBinding(specialBindings(), selectKeyTable(modifiers), key);
    if (!b) return Command::none;
    applyRow(*b);
    return b->command;
}

MouseAnswer mouseButtonCommand(int button, int state, int x, int y, const PressTarget& target)
{
    ViewerRun& run = viewerRun;
    MouseAnswer answer;
    if (button == toolkitLeftButton && state == toolkitButtonDown) {
        run.dragging = 1;
        run.lastMouseX = x;
        run.lastMouseY = y;
        run.dragCarryX = run.dragCarryY = 0;
        run.pressed = target;
        run.pressX = x;
        run.pressY = y;
        run.stepsX = run.stepsY = 0;
        run.movedAway = false;
        answer.redisplay = target.on == PressOn::value;
        openDragStep();
        return answer;
    }
    if (run.dragging && run.pressed.on == PressOn::value) {
        answer.redisplay = true;
        if (button == toolkitLeftButton && !run.movedAway) {
            answer.clickedRow = run.pressed.row;
            answer.clickedPart = run.pressed.part;
        }
    }
    run.dragging = 0;
    run.pressed = {};
    closeDragStep();
    return answer;
}

double wrappedAzimuth(double degrees)
{
    // fmod is exact, so one turn past 360 or below 0 gives what adding or subtracting
    // 360 once gives.
    if (degrees > 360) degrees = std::fmod(degrees, 360);
    if (degrees < 0) degrees = std::fmod(degrees, 360) + 360;
    return degrees;
}

// Half a degree a pixel. The odd half pixel of one event carries into the next, so a
// slow drag of one-pixel events turns as far as one fast motion.
static int halfPixels(int moved, int& carry)
{
    const int pixels = carry + moved;
    const int degrees = pixels / 2;
    carry = pixels - 2 * degrees;
    return degrees;
}

// The steps that a drag's way along one axis asks for since the last motion: one for
// each whole step's way from the press, towards zero; `taken` counts those given.
static int stepsDue(int fromPress, int pixelsPerStep, int& taken)
{
    const int due = fromPress / pixelsPerStep - taken;
    taken += due;
    return due;
}

// Applies a key's row `steps` times, the raising row's where steps > 0 and the
// lowering row's the other way; true when the state changed.
static bool applySteps(ViewerState& state, const Binding* raise, const Binding* lower, int steps)
{
    bool changed = false;
    for (int i = 0; i < steps; ++i) changed = applyBinding(state, *raise) || changed;
    for (int i = 0; i < -steps; ++i) changed = applyBinding(state, *lower) || changed;
    return changed;
}

static bool turnCamera(int x, int y)
{
    ViewerRun& run = viewerRun;
    const int dx = halfPixels(x - run.lastMouseX, run.dragCarryX);
    const int dy = halfPixels(y - run.lastMouseY, run.dragCarryY);
    run.lastMouseX = x;
    run.lastMouseY = y;
    change({ChangeKind::cameraDrag, nullptr, 0}, [dx, dy](ViewerState& state) {
        state.cameraTheta = wrappedAzimuth(state.cameraTheta + dx);
        state.cameraPhi += dy;
        if (state.cameraPhi < -90) state.cameraPhi = -90;
        if (state.cameraPhi > 90) state.cameraPhi = 90;
        return dx != 0 || dy != 0;
    });
    return true;
}

static bool stepValue(int x)
{
    ViewerRun& run = viewerRun;
    const Binding* raise = findEditBinding(*run.pressed.row, run.pressed.part, 1);
    const Binding* lower = findEditBinding(*run.pressed.row, run.pressed.part, -1);
    const int steps = stepsDue(x - run.pressX, run.pressed.pixelsPerStep, run.stepsX);
    // A step that its limit holds back is noted as its key's is, naming the value there.
    return change({ChangeKind::valueDrag, raise, 0}, [=](ViewerState& state) {
        applySteps(state, raise, lower, steps);
        return steps != 0;
    });
}

// The pointer to the left is Ctrl+Left's way, up Ctrl+Up's.
static bool moveLight(int x, int y)
{
    ViewerRun& run = viewerRun;
    const BindingTable keys = specialBindings();
    const Binding* left = findBinding(keys, KeyTable::ctrl, specialLeft);
    const Binding* right = findBinding(keys, KeyTable::ctrl, specialRight);
    const Binding* up = findBinding(keys, KeyTable::ctrl, specialUp);
    const Binding* down = findBinding(keys, KeyTable::ctrl, specialDown);
    const int across = stepsDue(x - run.pressX, run.pressed.pixelsPerStep, run.stepsX);
    const int upDown = stepsDue(y - run.pressY, run.pressed.pixelsPerStep, run.stepsY);
    return change({ChangeKind::lightDrag, nullptr, 0}, [=](ViewerState& state) {
        const bool turned = applySteps(state, right, left, across);
        return applySteps(state, down, up, upDown) || turned;
    });
}

bool mouseMotionCommand(int x, int y)
{
    ViewerRun& run = viewerRun;
    if (run.dragging != 1) return false;
    const int step = run.pressed.pixelsPerStep;
    if (std::abs(x - run.pressX) >= step || std::abs(y - run.pressY) >= step) run.movedAway = true;
    switch (run.pressed.on) {
    case PressOn::scene:
        return turnCamera(x, y);
    case PressOn::value:
        return stepValue(x);
    case PressOn::lightMarker:
        return moveLight(x, y);
    case PressOn::readout:
        break;
    }
    return false;
}

void resetLight(ViewerState& state)
{
    state.light0 = startupState.light0;
    state.lightTheta = startupState.lightTheta;
    state.lightPhi = startupState.lightPhi;
    state.spotTheta = startupState.spotTheta;
    state.spotPhi = startupState.spotPhi;
    state.lightDistance = startupState.lightDistance;
    state.localViewer = startupState.localViewer;
    state.twoSidedLighting = startupState.twoSidedLighting;
    std::memcpy(state.sceneAmbient, startupState.sceneAmbient, sizeof state.sceneAmbient);
}

void switchReadout()
{
    change({ChangeKind::readoutSwitched, nullptr, 0}, [](ViewerState& state) {
        state.readout = state.readout == ReadoutMode::hidden ? ReadoutMode::shown : ReadoutMode::hidden;
        return true;
    });
}

void menuChoice(int value)
{
    const MenuEntry* entry = findMenuChoice(value);
    if (!entry) return;
    if (entry->again && menuEntryInForce(*entry, viewer)) {
        entry->again(viewerRun);
        return;
    }
    // Aiming at the pinned point wants a pin: without one nothing changes, and the
    // readout says why.
    if (value == menuAimSpotAtPin && !viewer.pinned) {
        viewerRun.lastChange = {ChangeKind::nothingPinned, nullptr, 0};
        return;
    }
    change({ChangeKind::menu, nullptr, value}, [entry](ViewerState& state) { return applyMenuChoice(state, *entry); });
}
