/*
 * Copies the program's records into OpenGL's fixed-function state, where they hold until a later
 * call replaces them. Nothing is drawn or enabled here; callers switch the lights on. A frame
 * sends the view state first, then the camera, then the light.
 */
#include "lighting.h"

void applyMaterial(const MaterialStruct& m)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, drawnShininess(m.shininess));
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
}

void applyLight(GLenum light, const LightStruct& l)
{
    glLightfv(light, GL_POSITION, l.position);
    glLightfv(light, GL_DIFFUSE, l.diffuse);
    glLightfv(light, GL_SPECULAR, l.specular);
    glLightfv(light, GL_AMBIENT, l.ambient);
    glLightfv(light, GL_SPOT_DIRECTION, l.spotDirection);
    // OpenGL takes a cutoff from 0 to 90 or exactly 180; it refuses others and keeps the old one.
    glLightf(light, GL_SPOT_CUTOFF, drawnSpotCutoff(l.spotCutoff));
    glLightf(light, GL_SPOT_EXPONENT, l.spotExponent);
    glLightf(light, GL_CONSTANT_ATTENUATION, l.constantAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, l.linearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, l.quadraticAttenuation);
}

void sendViewState(const ViewerState& state)
{
    const float* c = state.backgroundColor;
    // Only stored until the next glClear, so the surfaces pass can still set its own colour after
    // this call.
    glClearColor(c[0], c[1], c[2], c[3]);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, state.sceneAmbient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, state.localViewer);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, state.twoSidedLighting);
    glShadeModel(state.shadeModel == ShadeModel::flat ? GL_FLAT : GL_SMOOTH);
}
