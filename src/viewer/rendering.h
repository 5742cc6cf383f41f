// The scene display list, the frame and the projection.
#pragma once

// The sphere, torus, cube and cone, geometry only: whatever material is current
// applies to all four.
void drawSolids();

// Sets the clear colour from backgroundColor and compiles the four solids, once,
// into sceneList.
void buildSceneList();

// Draws the current frame into the back buffer without swapping, so that a capture
// can read exactly what the next swap would show.
void drawFrame();

// The display and reshape callbacks.
void display();
void reshape(int width, int height);
