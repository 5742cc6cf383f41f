// Drawing over the scene in the viewport's own pixels, rows from the bottom: what the
// vectors, the triangle's marks and the spot's edge draw in, whatever camera and
// projection the scene was drawn with.
#pragma once

#include <GL/gl.h>

// Sets the projection and the modelview to the viewport's pixels, keeping the ones in
// use to be set back.
void beginWindowPixels(const GLint viewport[4]);
// Sets back what beginWindowPixels kept; the matrix mode is the modelview after it.
void endWindowPixels();
