// The scene: the four solids, compiled once into display lists, and the OpenGL
// state that stays as start-up sets it.
#pragma once

#include "core/explain/solids.h"

// All four solids, and each solid alone (solidLists + its index), geometry only:
// whatever material is current applies.
extern unsigned int sceneList;
extern unsigned int solidLists;

// A glTranslatef or glRotatef of a placement.
void applyPlacementStep(const PlacementStep& step);

// A shape as the toolkit tessellates it, in its own coordinates.
void drawShape(const Shape& shape);

// One solid as the toolkit tessellates it, placed as the scene puts it.
void drawSolid(Solid solid);

// The sphere, torus, cube and cone, geometry only: whatever material is current
// applies to all four.
void drawSolids();

// Compiles each solid into a list of its own and sceneList to call the four, once.
void buildSceneList();

// The initial OpenGL state and the scene list; needs a current context. Normals are
// renormalised after the transform; the light model is the state's, sent by every
// frame.
void initializeScene();
