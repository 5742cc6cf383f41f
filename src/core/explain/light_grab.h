// Where a press grabs the light: its marker as the window shows it, in each picture of
// the side-by-side view, unless a solid or a floor stands in front of it there.
#pragma once

#include "core/model/state.h"

// Whether the window pixel (x, y), from the upper left, lies on the light's marker or
// within `reach` pixels of the light itself (the marker is small: a few pixels wide
// at the start-up distances), with nothing drawn nearer to the camera on that pixel's
// ray.
bool onLightMarker(const ViewerState& state, int x, int y, int windowWidth, int windowHeight, double reach);
