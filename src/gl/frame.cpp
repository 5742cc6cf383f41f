#include "frame.h"

#include "lighting.h"
#include "lighting_views.h"
#include "mesh_overlay.h"
#include "pinned_draw.h"
#include "readout_draw.h"
#include "scene.h"
#include "typed_line_draw.h"

#include "core/model/run.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

FramePass termPass(MaterialTerm term)
{
    const FramePass passes[materialTermCount] = {FramePass::emission, FramePass::ambient, FramePass::diffuse,
                                                 FramePass::specular};
    return passes[static_cast<int>(term)];
}

// The material as a pass draws it: a term pass keeps that term alone, the picture and
// the surfaces pass the material whole.
static MaterialStruct passMaterial(const MaterialStruct& m, FramePass pass)
{
    for (int t = 0; t < materialTermCount; ++t)
        if (pass == termPass(static_cast<MaterialTerm>(t))) return materialTermAlone(m, static_cast<MaterialTerm>(t));
    return m;
}

// The material of one surface, or its flat colour in the surfaces pass.
static void useSurface(Surface surface, const MaterialStruct& m, FramePass pass)
{
    if (pass == FramePass::surfaces) {
        const SurfaceColour c = surfaceColour(surface);
        glColor3ub(c.r, c.g, c.b);
    } else {
        applyMaterial(passMaterial(m, pass));
    }
}

// One copy of the scene, its solids in the copy's material and its floor in the one
// the state chooses: in the surfaces pass each part in its own flat colour.
static void drawCopy(bool brassCopy, const MaterialStruct& m, FramePass pass, Surface alone)
{
    const SceneLists& lists = sceneLists(viewer);
    const MaterialStruct& floor = floorMaterialOf(viewer, m);
    if (alone == Surface::background && pass != FramePass::surfaces) {
        applyMaterial(passMaterial(m, pass));
        glCallList(lists.scene);
        if (lists.partCount == solidCount) return;
        applyMaterial(passMaterial(floor, pass));
        glCallList(lists.parts + solidCount);
        return;
    }
    for (int i = 0; i < lists.partCount; ++i) {
        const Surface s = partSurface(i, brassCopy);
        if (alone != Surface::background && s != alone) continue;
        useSurface(s, i < solidCount ? m : floor, pass);
        glCallList(lists.parts + i);
    }
}

static void drawLightMarker(const LightStruct& light, FramePass pass, Surface alone)
{
    if (alone != Surface::background && alone != Surface::lightMarker) return;
    useSurface(Surface::lightMarker, markerMaterial, pass);
    // The marker has a light of its own so that it shows whatever GL_LIGHT0 does.
    glEnable(GL_LIGHT1);
    applyLight(GL_LIGHT1, markerLight);
    glPushMatrix();
    glTranslatef(light.position[0], light.position[1], light.position[2]);
    PlacementStep turns[3];
    markerTurns(viewer, turns);
    for (const PlacementStep& t : turns) applyPlacementStep(t);
    drawShape(markerShape);
    glPopMatrix();
    glDisable(GL_LIGHT1);
}

bool pinnedVectorsShown() { return viewer.readout != ReadoutMode::hidden && viewer.pinned; }

void drawFrame(FramePass pass, Surface alone)
{
    // Where no other font is found, the text's is taken from the toolkit's by drawing
    // into the back buffer, which the frame is about to clear; not in F3's feedback
    // passes of one surface, which draw nothing there. The typed line is set in it too.
    if (pass == FramePass::picture && alone == Surface::background &&
        (viewer.readout != ReadoutMode::hidden || viewerRun.typedLine.open ||
         viewer.lightingView == LightingView::difference))
        readoutFontReady();
    sendViewState(viewer);
    const bool flat = pass == FramePass::surfaces;
    if (flat) {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
        const SurfaceColour c = surfaceColour(Surface::background);
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
        glDisable(GL_LIGHTING);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    float eye[3];
    eyePosition(viewer, eye);
    gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, 0, 1, 0);

    // Sent after the camera transform, the position and direction are world coordinates.
    const LightStruct light = placedLight(viewer);
    glEnable(GL_LIGHT0);
    applyLight(GL_LIGHT0, light);

    drawCopy(false, viewer.currentMaterial, pass, alone);

    glPushMatrix();
    glTranslatef(0, 0, brassCopyOffset);
    drawCopy(true, brass, pass, alone);
    glPopMatrix();

    drawLightMarker(light, pass, alone);
    if (flat) glPopAttrib();
    if (alone != Surface::background) return;
    if ((pass == FramePass::picture || pass == FramePass::scene) && viewer.lightingView != LightingView::vertices)
        drawLightingView();
    if (pass == FramePass::picture || pass == FramePass::scene) drawMeshOverlay();
    if (pass == FramePass::picture && pinnedVectorsShown()) drawPinnedVectors();
    if (pass == FramePass::picture && viewer.readout != ReadoutMode::hidden) drawReadout();
    if (pass == FramePass::picture && pinnedVectorsShown()) drawTermBars();
    if (pass == FramePass::picture) drawTypedLine();
}

void setProjection(int width, int height)
{
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float nearPlane = 0.1f;
    gluPerspective(50, static_cast<double>(width) / height, nearPlane, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
