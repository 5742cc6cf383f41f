#include "spot_edge_draw.h"

#include "lighting_views.h"
#include "readout_draw.h"
#include "window_pixels.h"

#include "core/explain/spot_edge.h"
#include "core/model/state.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The edge found for one state in one viewport, and the buffers it was found with.
struct KeptEdge {
    bool found = false;
    ViewerState state;
    GLint viewport[4] = {};
    std::vector<unsigned char> inside;
    std::vector<int> pixels;
    std::vector<GLfloat> points;  // each pixel's centre in window coordinates
};
KeptEdge kept[2];
int replaced = 0;  // the one that the next edge found takes

// Whether the frame's pass marked the surfaces over the whole viewport: no scissor
// box, or one that holds the whole viewport (a picture of the side-by-side view), not
// F3's one pixel.
bool viewportDrawable(const GLint viewport[4])
{
    if (!glIsEnabled(GL_SCISSOR_TEST)) return true;
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return box[0] <= viewport[0] && box[1] <= viewport[1] && box[0] + box[2] >= viewport[0] + viewport[2] &&
           box[1] + box[3] >= viewport[1] + viewport[3];
}

KeptEdge* keptFor(const GLint viewport[4])
{
    for (KeptEdge& e : kept)
        if (e.found && std::memcmp(&e.state, &viewer, sizeof viewer) == 0 && std::equal(viewport, viewport + 4, e.viewport))
            return &e;
    return nullptr;
}

void findEdge(const GLint viewport[4], KeptEdge& e)
{
    static PixelScene scene;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);
    readPixelSurfaces(viewport, scene);
    glPopClientAttrib();
    spotEdgePixels(viewer, scene, e.inside, e.pixels);
    e.points.clear();
    for (std::size_t i = 0; i < e.pixels.size(); ++i)
        e.points.push_back(static_cast<GLfloat>(e.pixels[i] + viewport[i % 2] + 0.5));
    e.state = viewer;
    std::copy(viewport, viewport + 4, e.viewport);
    e.found = true;
}

}  // namespace

void drawSpotEdge()
{
    // Feedback mode returns what the scene sends, not what is drawn over it.
    GLint mode;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (!viewer.spotEdgeShown || !spotHasEdge(viewer) || mode != GL_RENDER) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    KeptEdge* edge = keptFor(viewport);
    // The surfaces as the frame's pass marked them, the depth test on, before this
    // draws over them.
    if (!edge && viewportDrawable(viewport)) {
        edge = &kept[replaced];
        replaced = (replaced + 1) % 2;
        findEdge(viewport, *edge);
    }
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_PIXEL_MODE_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    if (edge && !edge->points.empty()) {
        beginWindowPixels(viewport);
        glColor3ubv(spotEdgeColour);
        glPointSize(static_cast<float>(std::max(1.0, std::round(overlayScale()))));
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, edge->points.data());
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(edge->points.size() / 2));
        glDisableClientState(GL_VERTEX_ARRAY);
        endWindowPixels();
    }
    glPopAttrib();
}
