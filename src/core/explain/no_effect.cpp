#include "core/explain/no_effect.h"

#include "core/explain/solids.h"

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
// A grey floor shown is lit in a material of its own: a note on the front material
// then speaks of the front solids alone.
bool greyFloorShown(const ViewerState& s) { return s.floorShown && s.floorMaterial == FloorMaterial::grey; }
bool frontCopyAmbientBlack(const ViewerState& s, LightModel m)
{
    return noMaterialAmbient(s, m) && !greyFloorShown(s);
}
bool frontSolidsAmbientBlack(const ViewerState& s, LightModel m)
{
    return noMaterialAmbient(s, m) && greyFloorShown(s);
}
bool frontCopyDiffuseBlack(const ViewerState& s, LightModel m)
{
    return noMaterialDiffuse(s, m) && !greyFloorShown(s);
}
bool frontSolidsDiffuseBlack(const ViewerState& s, LightModel m)
{
    return noMaterialDiffuse(s, m) && greyFloorShown(s);
}
// The local viewer's note names the copies that the picture shows.
bool noLightSpecularOnBoth(const ViewerState& s, LightModel m) { return noLightSpecular(s, m) && s.brassCopyShown; }
bool noLightSpecularOnTheFront(const ViewerState& s, LightModel m) { return noLightSpecular(s, m) && !s.brassCopyShown; }
bool attenuationOne(const ViewerState& s, LightModel)
{
    const LightStruct& l = s.light0;
    return positional(s) && l.constantAttenuation == 1 && l.linearAttenuation == 0 && l.quadraticAttenuation == 0;
}
bool directional(const ViewerState& s, LightModel) { return !positional(s); }
// Where the light's ambient is black too, its place matters for the marker alone.
bool lightDark(const ViewerState& s, LightModel)
{
    return black(s.light0.diffuse) && black(s.light0.specular) && !black(s.light0.ambient);
}

// Every vertex of the copies shown in world coordinates, where the frame draws them at
// the state's mesh detail, the floors' while they are shown: kept for the last detail,
// floor and brass copy asked for.
const std::vector<Vector>& copiesVertices(const ViewerState& s)
{
    static std::vector<Vector> vertices;
    static int detail = 0, floor = -1, brassShown = -1;
    if (detail == s.meshDetail && floor == s.floorShown && brassShown == s.brassCopyShown) return vertices;
    detail = s.meshDetail;
    floor = s.floorShown;
    brassShown = s.brassCopyShown;
    std::vector<Vector> all;
    for (int copy = 0; copy < (s.brassCopyShown ? 2 : 1); ++copy) {
        for (int i = 0; i < solidCount; ++i) {
            const Solid solid = static_cast<Solid>(i);
            const Pose pose = solidPose(solid, copy == 1);
            for (const ShapeVertex& v : shapeVertices(solidShape(solid, s))) all.push_back(toWorld(pose, v.point));
        }
        if (s.floorShown)
            for (const ShapeVertex& v : shapeVertices(floorShape(s))) all.push_back(toWorld(floorPose(copy == 1), v.point));
    }
    vertices.swap(all);
    return vertices;
}

// OpenGL lights a vertex, and interpolates between vertices: a spot cone that holds
// none of the scene's vertices lights nothing, though it may cross a face. A vertex
// counts as outside only by a margin that OpenGL's single precision cannot cross, and
// at cutoff 90, where the equation and this OpenGL part, none does.
bool emptyCone(const ViewerState& s, LightModel)
{
    const float cutoff = drawnSpotCutoff(s.light0.spotCutoff);
    if (cutoff == 180) return false;
    const double limit = spotCosine(cutoff) - 1e-5;
    if (limit <= 0) return false;
    const LightStruct light = placedLight(s);
    const Vector place = fromFloats(light.position), d = normalized(fromFloats(light.spotDirection));
    // A directional light comes from the same way at every vertex.
    if (!positional(s)) return -dot(normalized(place), d) < limit;
    // -L.D < limit, without a square root: -L.D is the way along the axis over the
    // distance.
    const auto outside = [&](Vector v) {
        const Vector away = v - place;
        const double along = dot(away, d);
        return along <= 0 || along * along < limit * limit * dot(away, away);
    };
    const Pose marker = markerPose(s);
    for (const ShapeVertex& v : shapeVertices(markerShape))
        if (!outside(toWorld(marker, v.point))) return false;
    for (const Vector& v : copiesVertices(s))
        if (!outside(v)) return false;
    return true;
}

// The cone's notes are true of OpenGL's picture alone: the equation lights every
// pixel, and a cone that crosses a face between its vertices lights it there. They
// are said only in OpenGL's own view, where no picture of the equation's is shown.
bool emptyConeInOpenGLsView(const ViewerState& s, LightModel model)
{
    return s.lightingView == LightingView::vertices && emptyCone(s, model);
}

// Each note speaks of the whole picture, or says what part it speaks of: the brass
// copy, while it is shown, is lit by the same light, and the marker moves and turns
// with it.
const NoEffectRule rules[] = {
    {"spot exponent does nothing at cutoff 180; the aim turns only the marker", noCone},
    {"light colours and spot exponent do nothing: the spot cone holds no vertex", emptyConeInOpenGLsView},
    {"material diffuse, specular, shininess do nothing: the cone holds no vertex", emptyConeInOpenGLsView},
    {"material specular and shininess do nothing: light specular is black", noLightSpecular},
    // The marker has a light of its own, whose highlight the viewer moves.
    {"the local viewer does nothing on both copies: light specular is black", noLightSpecularOnBoth},
    {"the local viewer does nothing on the front copy: light specular is black", noLightSpecularOnTheFront},
    {"shininess does nothing: material specular is black", noMaterialSpecular},
    {"light specular does nothing on the front copy: its specular is black", noMaterialSpecular},
    {"light and scene ambient do nothing on the front copy: its ambient is black", frontCopyAmbientBlack},
    {"light and scene ambient do nothing on the front solids: their ambient is black", frontSolidsAmbientBlack},
    {"material ambient does nothing: light and scene ambient are black", noAmbientLight},
    {"material diffuse does nothing: light diffuse is black", noLightDiffuse},
    {"light diffuse does nothing on the front copy: its diffuse is black", frontCopyDiffuseBlack},
    {"light diffuse does nothing on the front solids: their diffuse is black", frontSolidsDiffuseBlack},
    {"attenuation is 1 at every distance: factors 1, 0, 0", attenuationOne},
    {"attenuation does nothing: the light is directional", directional},
    {"light distance moves only the marker: the light is directional", directional},
    {"light place matters for ambient and the marker only: diffuse, specular black", lightDark},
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
