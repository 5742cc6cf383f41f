// The scene: the four solids and the floor, compiled into display lists at the mesh
// detail the state asks for, and the OpenGL state that stays as start-up sets it.
#pragma once

#include "core/explain/solids.h"

// The lists of one copy at a mesh detail, geometry only: whatever material is current
// applies. `scene` draws the four solids, which share the copy's material; `parts + i`
// draws part i alone (the four solids in order, then the floor, which may have a
// material of its own), of which `partCount` are drawn (the floor only while it is
// shown).
struct SceneLists {
    unsigned int scene;
    unsigned int parts;
    int partCount;
};

// The lists of the state's mesh detail and floor, compiled when first asked for at
// that detail (the lists of the detail before are let go); needs a current context.
const SceneLists& sceneLists(const ViewerState& state);

// A glTranslatef or glRotatef of a placement.
void applyPlacementStep(const PlacementStep& step);

// The shape's mesh, drawn as the toolkit draws its solids: its vertices and normals
// from arrays, its strips or triangles through its indices.
void drawMesh(const Mesh& mesh);

// A shape as the toolkit tessellates it, in its own coordinates.
void drawShape(const Shape& shape);

// The sphere, torus, cube and cone at the state's mesh detail, placed as the scene
// puts them, drawn anew.
void drawSolids(const ViewerState& state);

// The initial OpenGL state and the scene lists; needs a current context. Normals are
// renormalised after the transform; the light model is the state's, sent by every
// frame.
void initializeScene();
