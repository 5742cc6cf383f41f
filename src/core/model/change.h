// What an input changed, as the readout names it and an undo step keeps it.
#pragma once

struct Binding;
struct Parameter;

// What the last key, drag or menu choice changed, for the readout: a binding's
// value, the camera's two angles, a value of the readout dragged (named by its
// raising key's row), the light's two angles dragged by its marker, a menu's preset, reset or shade model, the whole
// setup, reloaded, a setup line typed, F3's pin made or let go, F11's readout shown
// or hidden, a change undone or redone (or none there to be), the spot not aimed at
// the pinned point for want of one, the last save, a setup of the folder loaded, or
// none there to step to.
enum class ChangeKind {
    none,
    binding,
    cameraDrag,
    valueDrag,
    lightDrag,
    menu,
    setupReloaded,
    typed,
    pinned,
    unpinned,
    readoutSwitched,
    undone,
    redone,
    nothingToUndo,
    nothingToRedo,
    nothingPinned,
    saved,
    setupLoaded,
    noFurtherSetup
};

struct LastChange {
    ChangeKind kind;
    const Binding* binding;  // for ChangeKind::binding and valueDrag, and those undone or redone
    int menuValue;           // for ChangeKind::menu, a MenuId; for noFurtherSetup the step's way, 1 or -1
    // For ChangeKind::undone and redone: the kind of the change, and the values that
    // the undo or redo left (a binding's value, the camera's or the light's azimuth and
    // elevation, or every value of a typed line's row).
    ChangeKind step = ChangeKind::none;
    double from[4] = {};
    // For ChangeKind::typed, and a typed line undone or redone: the row the line set.
    const Parameter* typedRow = nullptr;
};

// The changes that a drag's motion makes, which join the drag's one undo step.
inline bool isDragMotion(ChangeKind kind)
{
    return kind == ChangeKind::cameraDrag || kind == ChangeKind::valueDrag || kind == ChangeKind::lightDrag;
}
