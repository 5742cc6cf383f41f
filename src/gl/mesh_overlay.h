// The mesh and its normals over the picture, while the state shows them: every
// triangle's edges of both copies (and of the floors while they are shown), lifted
// towards the eye so that the surface never hides them, fainter where the mesh is fine
// on screen; the normals (the ones OpenGL is sent) as lines of a fixed length on
// screen, at vertices about normalSpacing apart on screen (every vertex of a coarse
// mesh) and always at the three of the triangle that F3 last explained, which is
// marked in a colour of its own. Every size is the overlay's scale times its size at 1.
#pragma once

// The normals' length on screen, in pixels, for a normal across the line of sight:
// each is as long as this many pixels are at its vertex's distance.
constexpr double normalPixels = 12;
// How far apart on screen, in pixels, the vertices that show their normals are.
constexpr double normalSpacing = 16;

// Draws the overlay over the frame drawn so far, when the state shows it; needs the
// camera's modelview matrix current.
void drawMeshOverlay();
