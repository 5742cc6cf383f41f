// Settings that cannot change the picture as things stand, so that a student who
// raises the spot exponent at a cutoff of 180 learns why nothing happens: one table of
// rules, each a condition on the state and the note that the readout shows while it
// holds. A note is true of the whole picture (the copies shown and the marker, not the
// readout or the pinned point's vectors, which show the settings themselves), or
// names the part it speaks of; in every view, or, where it is true of OpenGL's
// picture alone, only in OpenGL's own.
#pragma once

#include "core/explain/lighting_equation.h"

#include <cstddef>
#include <string>
#include <vector>

struct NoEffectRule {
    const char* note;
    bool (*holds)(const ViewerState& state, LightModel model);
};

struct NoEffectTable {
    const NoEffectRule* rows;
    std::size_t count;
};

NoEffectTable noEffectRules();

// The notes of the rules that hold, in the table's order.
std::vector<std::string> settingsWithNoEffect(const ViewerState& state, LightModel model);
