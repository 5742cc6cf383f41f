// What lies under the pointer for a left press: a value of the readout, the readout
// beside its values, the light's marker or the scene, from the layout as the frame
// draws it.
#pragma once

#include "core/model/run.h"

// At the overlay's scale 1, the pixels that a drag on a value or the marker goes for
// each step, and how near the light a press grabs its marker.
constexpr int dragStepPixels = 4;
constexpr int markerReach = 8;

// The press at the window pixel (x, y), from the upper left: while the readout is
// shown, a value of it, or its box, F3's panel, the term bars or the card elsewhere;
// else the light's marker, where the picture shows it there, or the scene. A value's
// and the marker's steps take dragStepPixels times the overlay's scale, at least one.
PressTarget pressTargetAt(int x, int y);

// While a press on a value is held, a frame round the value wherever the readout
// shows it, in the readout's ink; leaves the OpenGL state as it found it.
void drawPressedValue();
