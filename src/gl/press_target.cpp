#include "press_target.h"

#include "card_draw.h"
#include "frame.h"
#include "readout_draw.h"

#include "core/explain/light_grab.h"
#include "core/model/bindings.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

int scaled(int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * overlayScale()))); }

}  // namespace

PressTarget pressTargetAt(int x, int y)
{
    GLint viewport[4];
    windowViewport(viewport);
    const int row = viewport[3] - 1 - y;
    PressTarget target;
    target.pixelsPerStep = scaled(dragStepPixels);
    if (viewer.readout != ReadoutMode::hidden) {
        const ReadoutLayout layout = readoutLayout();
        const ReadoutText text = readoutText();
        const int value = readoutValueAt(layout, text, readoutFontAt(layout.textSize), x, row);
        if (value >= 0) {
            target.on = PressOn::value;
            target.row = &parameter(text.values[value].id);
            target.part = text.values[value].part;
            return target;
        }
        if (inBox(layout.box, x, row) || inBox(layout.panelBox, x, row) || inBox(layout.bars, x, row) ||
            inBox(pixelCardLayout().box, x, row)) {
            target.on = PressOn::readout;
            return target;
        }
    }
    if (onLightMarker(viewer, x, y, viewport[2], viewport[3], scaled(markerReach))) target.on = PressOn::lightMarker;
    return target;
}

void drawPressedValue()
{
    const PressTarget& pressed = viewerRun.pressed;
    if (!viewerRun.dragging || pressed.on != PressOn::value) return;
    const ReadoutLayout layout = readoutLayout();
    const ReadoutFont& font = readoutFontAt(layout.textSize);
    const int width = scaled(1);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3ub(readoutInk[0], readoutInk[1], readoutInk[2]);
    for (const ReadoutValue& value : readoutText().values) {
        if (value.id != pressed.row->id || value.part != pressed.part) continue;
        const PixelBox b = readoutValueBox(layout, value, font);
        if (b.width <= 0) continue;
        // A frame just outside the value's characters, inside its line's band.
        const int left = b.x - width, right = b.x + b.width + width, bottom = b.y, top = b.y + b.height;
        glRecti(left, bottom, right, bottom + width);
        glRecti(left, top - width, right, top);
        glRecti(left, bottom, left + width, top);
        glRecti(right - width, bottom, right, top);
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
