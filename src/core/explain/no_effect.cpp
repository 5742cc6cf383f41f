#include "core/explain/no_effect.h"

namespace {

bool black(const float c[4]) { return c[0] == 0 && c[1] == 0 && c[2] == 0; }

bool positional(const ViewerState& s) { return s.light0.position[3] != 0; }

// Whichever is sent, a cutoff of 180 lights every direction alike.
bool noCone(const ViewerState& s, LightModel) { return drawnSpotCutoff(s.light0.spotCutoff) == 180; }
bool noLightSpecular(const ViewerState& s, LightModel) { return black(s.light0.specular); }
bool noMaterialSpecular(const ViewerState& s, LightModel) { return black(s.currentMaterial.specular); }
bool noMaterialAmbient(const ViewerState& s, LightModel) { return black(s.currentMaterial.ambient); }
bool noAmbientLight(const ViewerState& s, LightModel) { return black(s.light0.ambient) && black(s.sceneAmbient); }
bool noLightDiffuse(const ViewerState& s, LightModel) { return black(s.light0.diffuse); }
bool noMaterialDiffuse(const ViewerState& s, LightModel) { return black(s.currentMaterial.diffuse); }
bool attenuationOne(const ViewerState& s, LightModel)
{
    const LightStruct& l = s.light0;
    return positional(s) && l.constantAttenuation == 1 && l.linearAttenuation == 0 && l.quadraticAttenuation == 0;
}
bool directional(const ViewerState& s, LightModel) { return !positional(s); }
bool lightDark(const ViewerState& s, LightModel) { return black(s.light0.diffuse) && black(s.light0.specular); }

const NoEffectRule rules[] = {
    {"spot exponent and aim do nothing at cutoff 180", noCone},
    {"material specular and shininess do nothing: light specular is black", noLightSpecular},
    {"light specular and shininess do nothing: material specular is black", noMaterialSpecular},
    {"light and scene ambient do nothing: material ambient is black", noMaterialAmbient},
    {"material ambient does nothing: light and scene ambient are black", noAmbientLight},
    {"material diffuse does nothing: light diffuse is black", noLightDiffuse},
    {"light diffuse does nothing: material diffuse is black", noMaterialDiffuse},
    {"attenuation is 1 at every distance: factors 1, 0, 0", attenuationOne},
    {"attenuation and light distance do nothing: the light is directional", directional},
    {"light place matters for ambient only: light diffuse and specular are black", lightDark},
};

}  // namespace

NoEffectTable noEffectRules() { return {rules, sizeof rules / sizeof rules[0]}; }

std::vector<std::string> settingsWithNoEffect(const ViewerState& state, LightModel model)
{
    std::vector<std::string> notes;
    for (const NoEffectRule& r : rules)
        if (r.holds(state, model)) notes.push_back(r.note);
    return notes;
}
