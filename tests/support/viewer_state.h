// The viewer state and what lives beside it (the drag's bookkeeping, the readout's
// switch and the last change), copied, so that a test can start from the state at
// start-up and see exactly what an input changed. Restoring one also forgets the
// undo history.
#pragma once

#include "core/model/commands.h"
#include "core/model/history.h"
#include "core/explain/pixel_terms.h"
#include "core/text/readout.h"
#include "core/model/state.h"

#include <cstring>

struct ViewerSnapshot {
    ViewerState state;
    int dragging, lastMouseX, lastMouseY, dragCarryX, dragCarryY;
    bool readoutShown;
    LastChange lastChange;
    PinnedPoint pinned;
};

inline ViewerSnapshot captureViewerState()
{
    ViewerSnapshot s;
    std::memset(static_cast<void*>(&s), 0, sizeof s);  // padding too, so snapshots compare with memcmp
    s.state = viewer;
    s.dragging = dragging;
    s.lastMouseX = lastMouseX;
    s.lastMouseY = lastMouseY;
    s.dragCarryX = dragCarryX;
    s.dragCarryY = dragCarryY;
    s.readoutShown = readoutShown;
    s.lastChange = lastChange;
    s.pinned = pinnedPoint;
    return s;
}

inline void restoreViewerState(const ViewerSnapshot& s)
{
    viewer = s.state;
    dragging = s.dragging;
    lastMouseX = s.lastMouseX;
    lastMouseY = s.lastMouseY;
    dragCarryX = s.dragCarryX;
    dragCarryY = s.dragCarryY;
    readoutShown = s.readoutShown;
    lastChange = s.lastChange;
    clearHistory();
    pinnedPoint = s.pinned;
}

inline bool operator==(const ViewerSnapshot& a, const ViewerSnapshot& b)
{
    return std::memcmp(&a.state, &b.state, sizeof a.state) == 0 && a.dragging == b.dragging &&
           a.lastMouseX == b.lastMouseX && a.lastMouseY == b.lastMouseY && a.dragCarryX == b.dragCarryX &&
           a.dragCarryY == b.dragCarryY && a.readoutShown == b.readoutShown &&
           std::memcmp(&a.lastChange, &b.lastChange, sizeof a.lastChange) == 0 &&
           a.pinned.pinned == b.pinned.pinned && (!a.pinned.pinned || (a.pinned.surface == b.pinned.surface &&
                                                                      a.pinned.point.x == b.pinned.point.x &&
                                                                      a.pinned.point.y == b.pinned.point.y &&
                                                                      a.pinned.point.z == b.pinned.point.z));
}

// The state right after start-up, and nothing dragged, shown or changed.
inline const ViewerSnapshot& startupViewerState()
{
    static const ViewerSnapshot startup = [] {
        ViewerSnapshot s;
        std::memset(static_cast<void*>(&s), 0, sizeof s);
        s.state = startupState;
        s.lastChange = {ChangeKind::none, nullptr, 0};
        s.pinned = {false, Surface::background, {0, 0, 0}, {0, 0, 0}};
        return s;
    }();
    return startup;
}
