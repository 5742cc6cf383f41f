// Sending the records and the rest of the viewer state that a frame depends on.
#pragma once

#include "core/model/state.h"

#include <GL/gl.h>

// The material to both faces, with the shininess as drawn.
void applyMaterial(const MaterialStruct& m);

// The light to an OpenGL light, with the cutoff as drawn. OpenGL transforms the
// position and spot direction by the modelview matrix current at this call, so
// callers send the light after loading the camera transform.
void applyLight(GLenum light, const LightStruct& l);

// What the state sets apart from the lights and materials: the clear colour, the
// light model (global ambient, local viewer, two sides) and the shade model.
void sendViewState(const ViewerState& state);
