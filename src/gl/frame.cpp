#include "frame.h"

#include "caption_draw.h"
#include "card_draw.h"
#include "lighting.h"
#include "lighting_views.h"
#include "mesh_overlay.h"
#include "pinned_draw.h"
#include "readout_draw.h"
#include "scene.h"
#include "spot_edge_draw.h"
#include "typed_line_draw.h"
#include "vertex_marks_draw.h"

#include "core/explain/spot_edge.h"
#include "core/model/run.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>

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

// Whether the picture's pass writes each part's surface into the stencil, for what is
// worked out from it after the pass: the lighting views and a narrow spot's edge.
static bool marksSurfaces(FramePass pass, Surface alone)
{
    return (pass == FramePass::picture || pass == FramePass::scene) && alone == Surface::background &&
           (viewer.lightingView != LightingView::vertices || (viewer.spotEdgeShown && spotHasEdge(viewer)));
}

// Where the stencil test is on, the parts drawn from now on write their surface there.
static void markSurface(Surface s) { glStencilFunc(GL_ALWAYS, static_cast<GLint>(s), 0xff); }

// One copy of the scene, its solids in the copy's material and its floor in the one
// the state chooses: in the surfaces pass each part in its own flat colour.
static void drawCopy(bool brassCopy, const MaterialStruct& m, FramePass pass, Surface alone)
{
    const SceneLists& lists = sceneLists(viewer);
    const MaterialStruct& floor = floorMaterialOf(viewer, m);
    if (marksSurfaces(pass, alone)) {
        // The parts one by one, each with its surface, and the picture as the scene
        // list draws it.
        applyMaterial(passMaterial(m, pass));
        for (int i = 0; i < lists.partCount; ++i) {
            if (i == solidCount) applyMaterial(passMaterial(floor, pass));
            markSurface(partSurface(i, brassCopy));
            glCallList(lists.parts + i);
        }
        return;
    }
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
    markSurface(Surface::lightMarker);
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

// The surfaces pass clears to the background's flat colour.
static void useSurfacesClearColour()
{
    const SurfaceColour c = surfaceColour(Surface::background);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
}

// The viewport and the 50-degree perspective of a picture in this box of the window.
static void projectInto(const GLint box[4])
{
    glViewport(box[0], box[1], box[2], box[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float nearPlane = 0.1f;
    gluPerspective(50, static_cast<double>(box[2]) / box[3], nearPlane, 100);
    glMatrixMode(GL_MODELVIEW);
}

// The scene and what belongs to it, over the viewport as one picture of the view that
// the state names.
static void drawScene(FramePass pass, Surface alone)
{
    const bool flat = pass == FramePass::surfaces;
    if (flat) {
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
        useSurfacesClearColour();
        glDisable(GL_LIGHTING);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    float eye[3];
    eyePosition(viewer, eye);
    gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, 0, 1, 0);

    // Sent after the camera transform, the position and direction are world coordinates.
    const LightStruct light = placedLight(viewer);
    glEnable(GL_LIGHT0);
    applyLight(GL_LIGHT0, light);

    const bool marking = marksSurfaces(pass, alone);
    if (marking) {
        glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_ENABLE_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    drawCopy(false, viewer.currentMaterial, pass, alone);

    if (viewer.brassCopyShown) {
        glPushMatrix();
        glTranslatef(0, 0, brassCopyOffset);
        drawCopy(true, brass, pass, alone);
        glPopMatrix();
    }

    drawLightMarker(light, pass, alone);
    if (marking) glPopAttrib();
    if (flat) glPopAttrib();
    if (alone != Surface::background) return;
    if ((pass == FramePass::picture || pass == FramePass::scene) && viewer.lightingView != LightingView::vertices)
        drawLightingView();
    if (pass == FramePass::picture || pass == FramePass::scene) drawSpotEdge();
    if (pass == FramePass::picture || pass == FramePass::scene) drawMeshOverlay();
    if (pass == FramePass::picture && pinnedVectorsShown()) drawVertexMarks();
    if (pass == FramePass::picture && pinnedVectorsShown()) drawPinnedVectors();
}

// The window's viewport while a picture is entered.
static bool entered = false;
static GLint enteredFrom[4];

void enterPicture(SideBySideHalf half)
{
    glGetIntegerv(GL_VIEWPORT, enteredFrom);
    entered = true;
    const PictureBox b = sideBySideBox(half, enteredFrom[2], enteredFrom[3]);
    const GLint box[4] = {enteredFrom[0] + b.left, enteredFrom[1] + b.bottom, b.width, b.height};
    projectInto(box);
    viewer.lightingView = half == SideBySideHalf::left ? LightingView::vertices : LightingView::pixels;
}

void leavePicture()
{
    viewer.lightingView = LightingView::sideBySide;
    entered = false;
    projectInto(enteredFrom);
}

void windowViewport(int viewport[4])
{
    if (entered)
        std::copy(enteredFrom, enteredFrom + 4, viewport);
    else
        glGetIntegerv(GL_VIEWPORT, viewport);
}

// Each picture of the side-by-side view is the view it shows, drawn in its box, with
// the mesh and the pinned point's vectors of that picture; the window round them shows
// the background and, between them, the split's line. Within the caller's scissor box
// where it has one (F3's single pixel).
static void drawSideBySide(FramePass pass, Surface alone)
{
    GLint window[4], caller[4];
    glGetIntegerv(GL_VIEWPORT, window);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, caller);
    if (!scissored) std::copy(window, window + 4, caller);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    const auto scissorTo = [&](int left, int bottom, int width, int height) {
        const int l = std::max(left, caller[0]), b = std::max(bottom, caller[1]);
        const int r = std::min(left + width, caller[0] + caller[2]);
        const int t = std::min(bottom + height, caller[1] + caller[3]);
        if (r <= l || t <= b) return false;
        glEnable(GL_SCISSOR_TEST);
        glScissor(l, b, r - l, t - b);
        return true;
    };
    if (pass == FramePass::surfaces) useSurfacesClearColour();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const PictureBox left = sideBySideBox(SideBySideHalf::left, window[2], window[3]);
    const PictureBox right = sideBySideBox(SideBySideHalf::right, window[2], window[3]);
    const int gap = right.left - (left.left + left.width);
    if ((pass == FramePass::picture || pass == FramePass::scene) && alone == Surface::background &&
        scissorTo(window[0] + left.left + left.width, window[1], gap, window[3])) {
        glClearColor(splitLine[0] / 255.0f, splitLine[1] / 255.0f, splitLine[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glPopAttrib();
    for (const SideBySideHalf half : {SideBySideHalf::left, SideBySideHalf::right}) {
        const PictureBox b = half == SideBySideHalf::left ? left : right;
        glPushAttrib(GL_SCISSOR_BIT);
        if (scissorTo(window[0] + b.left, window[1] + b.bottom, b.width, b.height)) {
            enterPicture(half);
            drawScene(pass, alone);
            leavePicture();
        }
        glPopAttrib();
    }
}

void drawFrame(FramePass pass, Surface alone)
{
    // Where no other font is found, the text's is taken from the toolkit's by drawing
    // into the back buffer, which the frame is about to clear; not in F3's feedback
    // passes of one surface, which draw nothing there. The typed line is set in it too.
    if (pass == FramePass::picture && alone == Surface::background &&
        (viewer.readout != ReadoutMode::hidden || viewerRun.typedLine.open ||
         viewer.lightingView == LightingView::difference || viewer.caption[0]))
        readoutFontReady();
    sendViewState(viewer);
    if (viewer.lightingView == LightingView::sideBySide)
        drawSideBySide(pass, alone);
    else
        drawScene(pass, alone);
    if (alone != Surface::background) return;
    if (pass == FramePass::picture && viewer.readout != ReadoutMode::hidden) drawReadout();
    if (pass == FramePass::picture && pinnedVectorsShown()) drawTermBars();
    if (pass == FramePass::picture && pinnedVectorsShown()) drawPixelCard();
    if (pass == FramePass::picture) drawCaption();
    if (pass == FramePass::picture) drawTypedLine();
}

void setProjection(int width, int height)
{
    if (height == 0) height = 1;
    const GLint window[4] = {0, 0, width, height};
    projectInto(window);
    glLoadIdentity();
}
