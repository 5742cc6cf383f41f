// Undo and redo: the states before each change, kept apart from the viewer state (no
// part of a setup), as whole copies of it. A step is one key's edit, one drag from
// press to release, one menu choice or one reload; an input that changes nothing
// makes none. The steps live in the run's record (run.h).
#pragma once

#include "core/model/change.h"
#include "core/model/state.h"

#include <cstddef>
#include <vector>

// The most steps kept; the oldest gives way to a new one.
constexpr std::size_t historyLimit = 10000;

struct UndoStep {
    ViewerState state;  // an undo step's state before its change, a redo step's after it
    LastChange change;
};

// One ring of at most historyLimit steps holds both kinds of step: from first, the
// undo steps, oldest to newest, then the redo steps, the next to redo first. Undoing
// swaps the newest undo step's state with the viewer's, which turns it into the next
// redo step in place. Its memory is taken and filled whole at the first step, so that
// no storm of edits makes it grow, and a run that has changed nothing holds none.
struct History {
    std::vector<UndoStep> ring;
    std::size_t first = 0, undoCount = 0, redoCount = 0;
    // The drag in progress: its state at the press, or since the change that last
    // came in between, and what its motion changed, as its step names it.
    bool dragOpen = false;
    ViewerState dragStart = {};
    LastChange dragChange = {ChangeKind::cameraDrag, nullptr, 0};
};

// After an input that may have changed the viewer state: when it did, before becomes
// the newest undo step, noted as change, and the redo steps are dropped. A drag's
// motion makes no step of its own: the drag's is taken when it ends.
void recordChange(const ViewerState& before, const LastChange& change);

// A drag is one step: its state at the press, taken when the motion ends (release,
// another button) or when another change comes in between.
void openDragStep();
void closeDragStep();

// The window was resized by someone other than an undo, a redo or a reload: every
// kept state takes the new size, so that undoing an edit never resizes the window.
void keepWindowSize(int width, int height);

// Undo and redo set the viewer state to the step's and note it as the run's last
// change (also when there is nothing to undo or redo). True when the state was set.
bool undoChange();
bool redoChange();

std::size_t undoSteps();
std::size_t redoSteps();
