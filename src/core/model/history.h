// Undo and redo: the states before each change, kept apart from the viewer state (no
// part of a setup), as whole copies of it. A step is one key's edit, one drag from
// press to release, one menu choice or one reload; an input that changes nothing
// makes none.
#pragma once

#include "core/model/commands.h"

#include <cstddef>

// The most steps kept; the oldest gives way to a new one.
constexpr std::size_t historyLimit = 10000;

// After an input that may have changed the viewer state: when it did, before becomes
// the newest undo step, noted as change, and the redo steps are dropped.
void recordChange(const ViewerState& before, const LastChange& change);

// A drag is one step: its state at the press, taken when the motion ends (release,
// another button) or when another change comes in between.
void openDragStep();
void closeDragStep();

// The window was resized by someone other than an undo, a redo or a reload: every
// kept state takes the new size, so that undoing an edit never resizes the window.
void keepWindowSize(int width, int height);

// Undo and redo set the viewer state to the step's and note it in lastChange (also
// when there is nothing to undo or redo). True when the state was set.
bool undoChange();
bool redoChange();

std::size_t undoSteps();
std::size_t redoSteps();

// Forgets every step (for a fresh start).
void clearHistory();
