// The viewer state and the run's record beside it (the drag's bookkeeping, the last
// change and save, the triangle under the pinned point, the typed line, the undo
// history), copied whole, so that a test can start from the state at start-up and see
// exactly what an input changed.
#pragma once

#include "core/model/commands.h"
#include "core/model/run.h"
#include "core/model/state.h"

#include <cstring>

struct ViewerSnapshot {
    ViewerState state;
    ViewerRun run;
};

inline ViewerSnapshot captureViewerState() { return {viewer, viewerRun}; }

inline void restoreViewerState(const ViewerSnapshot& s)
{
    viewer = s.state;
    viewerRun = s.run;
}

inline bool sameVector(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline bool samePinnedTriangle(const PinnedTriangle& a, const PinnedTriangle& b)
{
    const auto& [pinned, surface, point, found, corners, meshDetail, colours, labels] = a;
    return pinned == b.pinned && surface == b.surface && sameVector(point, b.point) && found == b.found &&
           sameVector(corners[0], b.corners[0]) && sameVector(corners[1], b.corners[1]) &&
           sameVector(corners[2], b.corners[2]) && meshDetail == b.meshDetail &&
           std::memcmp(colours, b.colours, sizeof colours) == 0 && std::memcmp(labels, b.labels, sizeof labels) == 0;
}

inline bool sameCard(const PixelCard& a, const PixelCard& b)
{
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < cardFactorCount; ++k)
            if (a.factors[v][k] != b.factors[v][k]) return false;
    return std::memcmp(a.openGL, b.openGL, sizeof a.openGL) == 0 &&
           std::memcmp(a.equation, b.equation, sizeof a.equation) == 0 && a.openGLText == b.openGLText &&
           a.equationText == b.equationText && a.difference == b.difference && a.vertexCount == b.vertexCount;
}

// Equal but for the undo history, which every change adds to: a test that puts back
// what an input was meant to change finds nothing else changed. The binding names each
// part of the run, so that a part added to the record cannot be left out here.
inline bool operator==(const ViewerSnapshot& a, const ViewerSnapshot& b)
{
    const auto& [noted, dragging, mouseX, mouseY, carryX, carryY, pressed, pressX, pressY, stepsX, stepsY, movedAway,
                 saveText, scale, projector, pin, panel, card, page, history, typed, difference, setupFolder,
                 fullScreen] = a.run;
    const TypedLine& t = b.run.typedLine;
    const ViewerRun& r = b.run;
    return std::memcmp(&a.state, &b.state, sizeof a.state) == 0 && noted.kind == r.lastChange.kind &&
           noted.binding == r.lastChange.binding && noted.menuValue == r.lastChange.menuValue &&
           noted.step == r.lastChange.step && std::memcmp(noted.from, r.lastChange.from, sizeof noted.from) == 0 &&
           noted.typedRow == r.lastChange.typedRow && typed.open == t.open && typed.text == t.text &&
           typed.cursor == t.cursor && typed.note == t.note && typed.earlier == t.earlier &&
           typed.recalled == t.recalled && typed.typing == t.typing && dragging == r.dragging && mouseX == r.lastMouseX &&
           mouseY == r.lastMouseY && carryX == r.dragCarryX && carryY == r.dragCarryY &&
           pressed.on == r.pressed.on && pressed.row == r.pressed.row && pressed.part == r.pressed.part &&
           pressed.pixelsPerStep == r.pressed.pixelsPerStep && pressX == r.pressX && pressY == r.pressY &&
           stepsX == r.stepsX && stepsY == r.stepsY && movedAway == r.movedAway &&
           saveText == r.lastSaveText && scale == r.drawScale && projector == r.projectorTextSize &&
           samePinnedTriangle(pin, r.pinnedTriangle) && panel == r.panelLines && sameCard(card, r.card) &&
           page == r.accountPage &&
           difference.measured == r.lightingDifference.measured &&
           difference.largest == r.lightingDifference.largest && difference.x == r.lightingDifference.x &&
           difference.y == r.lightingDifference.y && difference.surface == r.lightingDifference.surface &&
           difference.mean == r.lightingDifference.mean && setupFolder.folder == r.setupFolder.folder &&
           setupFolder.setups == r.setupFolder.setups && setupFolder.loaded == r.setupFolder.loaded &&
           setupFolder.tried == r.setupFolder.tried && fullScreen.on == r.fullScreen.on &&
           fullScreen.x == r.fullScreen.x && fullScreen.y == r.fullScreen.y && fullScreen.width == r.fullScreen.width &&
           fullScreen.height == r.fullScreen.height;
}

// Back to start-up: the state's start-up value and the run's one reset.
inline void restartViewer()
{
    viewer = startupState;
    resetRun();
}

// The state right after start-up, and the run as it starts: nothing dragged, shown,
// saved, pinned or changed.
inline const ViewerSnapshot& startupViewerState()
{
    static const ViewerSnapshot startup = {startupState, ViewerRun()};
    return startup;
}
