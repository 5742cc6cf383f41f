#include "core/model/history.h"

#include "core/model/bindings.h"
#include "core/model/run.h"

#include <cstring>

namespace {

History& history() { return viewerRun.history; }

bool same(const ViewerState& a, const ViewerState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Index 0 is the oldest undo step. The ring must have its full size before a slot is used.
UndoStep& slot(std::size_t index) { return history().ring[(history().first + index) % historyLimit]; }

void push(const ViewerState& before, const LastChange& change)
{
    History& h = history();
    h.redoCount = 0;
    // When full, the oldest slot is reused: with first 0 and 10000 steps, first becomes 1 and
    // slot(9999) is ring place 0.
    if (h.undoCount == historyLimit) {
        h.first = (h.first + 1) % historyLimit;
        --h.undoCount;
    }
    if (h.ring.empty()) h.ring.resize(historyLimit);
    slot(h.undoCount) = {before, change};
    ++h.undoCount;
}

// The drag's turn so far becomes a step of its own, before whatever comes next.
void takeDragSoFar(const ViewerState& now)
{
    const History& h = history();
    if (h.dragOpen && !same(h.dragStart, now)) push(h.dragStart, h.dragChange);
}

// What the readout says of an undo or redo: the step's change, and the values that
// it leaves.
LastChange moved(ChangeKind kind, const LastChange& step, const ViewerState& left)
{
    LastChange c = {kind, step.binding, step.menuValue, step.kind, {}, step.typedRow};
    if (step.kind == ChangeKind::binding || step.kind == ChangeKind::valueDrag) {
        c.from[0] = parameterValue(left, *step.binding->edit, step.binding->part);
    } else if (step.kind == ChangeKind::cameraDrag) {
        c.from[0] = left.cameraTheta;
        c.from[1] = left.cameraPhi;
    } else if (step.kind == ChangeKind::lightDrag) {
        c.from[0] = left.lightTheta;
        c.from[1] = left.lightPhi;
    } else if (step.kind == ChangeKind::typed) {
        for (int i = 0; i < step.typedRow->count; ++i) c.from[i] = parameterValue(left, *step.typedRow, i);
    }
    return c;
}

}  // namespace

void recordChange(const ViewerState& before, const LastChange& change)
{
    if (isDragMotion(change.kind) && history().dragOpen) {
        history().dragChange = change;
        return;
    }
    takeDragSoFar(before);
    if (!same(before, viewer)) push(before, change);
    history().dragStart = viewer;
}

void openDragStep()
{
    closeDragStep();
    history().dragOpen = true;
    history().dragStart = viewer;
    history().dragChange = {ChangeKind::cameraDrag, nullptr, 0};
}

void closeDragStep()
{
    takeDragSoFar(viewer);
    history().dragOpen = false;
}

void keepWindowSize(int width, int height)
{
    History& h = history();
    for (std::size_t i = 0; i < h.undoCount + h.redoCount; ++i) {
        slot(i).state.windowWidth = width;
        slot(i).state.windowHeight = height;
    }
    // Otherwise a resize in mid-drag would differ from dragStart and pass for a turn of the
    // camera.
    h.dragStart.windowWidth = width;
    h.dragStart.windowHeight = height;
}

bool undoChange()
{
    History& h = history();
    takeDragSoFar(viewer);
    h.dragStart = viewer;
    if (h.undoCount == 0) {
        viewerRun.lastChange = {ChangeKind::nothingToUndo, nullptr, 0};
        return false;
    }
    // With 3 undo steps this is slot 2. After the swap undoCount is 2, so redoChange finds the
    // same place as slot(undoCount).
    UndoStep& step = slot(h.undoCount - 1);
    const ViewerState left = viewer;
    viewer = step.state;
    step.state = left;
    --h.undoCount;
    ++h.redoCount;
    viewerRun.lastChange = moved(ChangeKind::undone, step.change, left);
    h.dragStart = viewer;
    return true;
}

bool redoChange()
{
    History& h = history();
    // A drag's turn since the last undo is a new change, which drops the redo steps.
    takeDragSoFar(viewer);
    h.dragStart = viewer;
    if (h.redoCount == 0) {
        viewerRun.lastChange = {ChangeKind::nothingToRedo, nullptr, 0};
        return false;
    }
    UndoStep& step = slot(h.undoCount);
    const ViewerState left = viewer;
    viewer = step.state;
    step.state = left;
    ++h.undoCount;
    --h.redoCount;
    viewerRun.lastChange = moved(ChangeKind::redone, step.change, left);
    h.dragStart = viewer;
    return true;
}

std::size_t undoSteps() { return history().undoCount; }

std::size_t redoSteps() { return history().redoCount; }
