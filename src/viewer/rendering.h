// The scene display list, the frame and the projection.
#pragma once

#include "pixel_terms.h"  // FramePass

// The sphere, torus, cube and cone, geometry only: whatever material is current
// applies to all four.
void drawSolids();

// Sets the clear colour from backgroundColor and compiles the four solids, once,
// into sceneList.
void buildSceneList();

// Draws the current frame into the back buffer without swapping, so that a capture
// can read exactly what the next swap would show. The picture has the readout over
// it while the readout is shown; the other passes draw the scene alone, and set the
// OpenGL state back as the picture leaves it, but for the materials and the lights,
// which every frame sends anew.
void drawFrame(FramePass pass = FramePass::picture);

// The display and reshape callbacks.
void display();
void reshape(int width, int height);
