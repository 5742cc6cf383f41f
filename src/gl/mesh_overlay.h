// The mesh and its normals over the picture, while the state shows them: every
// triangle's edges of both copies (and of the floors while they are shown), lifted
// towards the eye so that the surface never hides them; each vertex's normal, the one
// OpenGL is sent there, as a line of a fixed length on screen; and the triangle that
// F3 last explained, marked in a colour of its own.
#pragma once

// The normals' length on screen, in pixels, for a normal across the line of sight:
// each is as long as this many pixels are at its vertex's distance.
constexpr double normalPixels = 12;

// Draws the overlay over the frame drawn so far, when the state shows it; needs the
// camera's modelview matrix current.
void drawMeshOverlay();
