// The scene: the four solids, compiled once into a display list, and the OpenGL
// state that stays as start-up sets it.
#pragma once

extern unsigned int sceneList;

// The sphere, torus, cube and cone, geometry only: whatever material is current
// applies to all four.
void drawSolids();

// Compiles the four solids, once, into sceneList.
void buildSceneList();

// The initial OpenGL state and the scene list; needs a current context. Normals are
// renormalised after the transform; the light model is the state's, sent by every
// frame.
void initializeScene();
