#include "core/model/history.h"

#include <cstring>
#include <vector>

namespace {

struct Step {
    ViewerState state;  // an undo step's state before its change, a redo step's after it
    LastChange change;
};

// One ring of fixed size holds both kinds of step: from first, the undo steps, oldest
// to newest, then the redo steps, the next to redo first. Undoing swaps the newest
// undo step's state with the viewer's, which turns it into the next redo step in
// place. Its memory is taken once, so that no storm of edits makes it grow.
std::vector<Step> ring(historyLimit);
std::size_t first = 0, undoCount = 0, redoCount = 0;

bool dragOpen = false;
ViewerState dragStart;

bool same(const ViewerState& a, const ViewerState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Step& slot(std::size_t index) { return ring[(first + index) % historyLimit]; }

void push(const ViewerState& before, const LastChange& change)
{
    redoCount = 0;
    if (undoCount == historyLimit) {
        first = (first + 1) % historyLimit;
        --undoCount;
    }
    slot(undoCount) = {before, change};
    ++undoCount;
}

// The drag's turn so far becomes a step of its own, before whatever comes next.
void takeDragSoFar(const ViewerState& now)
{
    if (dragOpen && !same(dragStart, now)) push(dragStart, {ChangeKind::cameraDrag, nullptr, 0});
}

// What the readout says of an undo or redo: the step's change, and the values that
// it leaves.
LastChange moved(ChangeKind kind, const LastChange& step, const ViewerState& left)
{
    LastChange c = {kind, step.binding, step.menuValue, step.kind, {}};
    if (step.kind == ChangeKind::binding) {
        c.from[0] = parameterValue(left, *step.binding->edit, step.binding->part);
    } else if (step.kind == ChangeKind::cameraDrag) {
        c.from[0] = left.cameraTheta;
        c.from[1] = left.cameraPhi;
    }
    return c;
}

}  // namespace

void recordChange(const ViewerState& before, const LastChange& change)
{
    takeDragSoFar(before);
    if (!same(before, viewer)) push(before, change);
    dragStart = viewer;
}

void openDragStep()
{
    closeDragStep();
    dragOpen = true;
    dragStart = viewer;
}

void closeDragStep()
{
    takeDragSoFar(viewer);
    dragOpen = false;
}

void keepWindowSize(int width, int height)
{
    for (std::size_t i = 0; i < undoCount + redoCount; ++i) {
        slot(i).state.windowWidth = width;
        slot(i).state.windowHeight = height;
    }
    dragStart.windowWidth = width;
    dragStart.windowHeight = height;
}

bool undoChange()
{
    takeDragSoFar(viewer);
    dragStart = viewer;
    if (undoCount == 0) {
        lastChange = {ChangeKind::nothingToUndo, nullptr, 0};
        return false;
    }
    Step& step = slot(undoCount - 1);
    const ViewerState left = viewer;
    viewer = step.state;
    step.state = left;
    --undoCount;
    ++redoCount;
    lastChange = moved(ChangeKind::undone, step.change, left);
    dragStart = viewer;
    return true;
}

bool redoChange()
{
    // A drag's turn since the last undo is a new change, which drops the redo steps.
    takeDragSoFar(viewer);
    dragStart = viewer;
    if (redoCount == 0) {
        lastChange = {ChangeKind::nothingToRedo, nullptr, 0};
        return false;
    }
    Step& step = slot(undoCount);
    const ViewerState left = viewer;
    viewer = step.state;
    step.state = left;
    ++undoCount;
    --redoCount;
    lastChange = moved(ChangeKind::redone, step.change, left);
    dragStart = viewer;
    return true;
}

std::size_t undoSteps() { return undoCount; }

std::size_t redoSteps() { return redoCount; }

void clearHistory()
{
    first = undoCount = redoCount = 0;
    dragOpen = false;
}
