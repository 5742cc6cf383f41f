// The two operations of the scene parameters that talk to OpenGL; the rest of the
// module is plain data and needs no context.
#include "scene_params.h"

void applyMaterial(const MaterialStruct& m)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, drawnShininess(m.shininess));
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.emission);
}

// OpenGL transforms the position and spot direction by the modelview matrix current
// at this call, so callers send the light after loading the camera transform.
void applyLight(GLenum light, const LightStruct& l)
{
    glLightfv(light, GL_POSITION, l.position);
    glLightfv(light, GL_DIFFUSE, l.diffuse);
    glLightfv(light, GL_SPECULAR, l.specular);
    glLightfv(light, GL_AMBIENT, l.ambient);
    glLightfv(light, GL_SPOT_DIRECTION, l.spotDirection);
    glLightf(light, GL_SPOT_CUTOFF, drawnSpotCutoff(l.spotCutoff));
    glLightf(light, GL_SPOT_EXPONENT, l.spotExponent);
    glLightf(light, GL_CONSTANT_ATTENUATION, l.constantAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, l.linearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, l.quadraticAttenuation);
}
