// Fixed-function OpenGL's lighting equation, evaluated in double precision at one
// point with one normal, factor by factor, so that F3 can say why a colour is what it
// is: the vectors N, L, V, H and the spot direction D, the distance to the light, the
// attenuation, the spot factor, and each term as the product it is. Everything is in
// world coordinates: the camera's transform is a turn and a shift, which keep every
// angle and distance that the equation uses.
#pragma once

#include "core/model/state.h"
#include "core/model/vector.h"

#include <vector>

// The light model's settings that the equation depends on.
struct LightModel {
    bool localViewer;  // GL_LIGHT_MODEL_LOCAL_VIEWER: V towards the eye, else along the view axis
    bool twoSided;     // GL_LIGHT_MODEL_TWO_SIDE: a back face is lit with its normal turned round
};

// The light model that the viewer draws with.
LightModel currentLightModel(const ViewerState& state);

// Everything that lights a surface: its material and the lights as OpenGL is sent
// them (shininess and cutoff as drawn, positions and directions in world
// coordinates), the global ambient, the light model and the eye.
struct LightingInputs {
    MaterialStruct material;
    std::vector<LightStruct> lights;
    float sceneAmbient[4];
    LightModel model;
    Vector eye;         // the eye's place, for a local viewer
    Vector towardsEye;  // unit, from the point looked at to the eye, for an infinite viewer
};

// The front copy's, the brass copy's, the marker's (which has a light of its own) or
// the grey floors'.
enum class LitMaterial { front, brass, marker, floor };
LightingInputs lightingInputs(const ViewerState& state, LitMaterial which, LightModel model);

// One light's part at the point.
struct LightFactors {
    bool positional;   // w != 0
    Vector L;          // unit, from the point towards the light
    Vector H;          // unit half vector of L and V
    Vector D;          // unit spot direction
    double distance;   // from the point to a positional light
    double attenuation;   // 1 / (kc + kl d + kq d^2), 1 for a directional light
    double spotDot;       // -L.D
    double spot;          // 1 at cutoff 180, 0 outside the cone, else max(-L.D, 0)^exponent
    double nDotL;         // N.L, of which max(N.L, 0) lights
    double nDotH;
    double specularPower; // (N.H)^shininess where N.L > 0, else 0
    Vector ambient, diffuse, specular;  // the light's terms, attenuated and spot-lit
};

struct LightingResult {
    bool backFace;  // the side facing away from the eye, lit with -N when two-sided
    Vector N;       // unit, as lit
    Vector V;       // unit, towards the eye (or along the view axis)
    std::vector<LightFactors> lights;
    Vector sceneAmbient;  // material ambient x global ambient
    // emission, ambient (global and the lights'), diffuse, specular
    Vector terms[4];
    Vector sum;      // of the terms
    Vector clamped;  // the sum as OpenGL clamps it, each channel to 0 to 1
};

// The cosine that the spot factor compares max(-L.D, 0) with: exactly 0 at a cutoff of
// 90, so that a point behind the light is inside that cone, and lit with 0^0 = 1 at
// an exponent of 0 (this OpenGL gives it 0: it compares -L.D itself, strictly).
double spotCosine(float cutoff);

// Which side of a surface the eye sees: true when the normal faces away from it.
bool facesAwayFromEye(Vector point, Vector normal, Vector eye);

// The equation at a point with a normal (normalised here, as GL_NORMALIZE does),
// seen from the side given.
LightingResult evaluateLighting(const LightingInputs& in, Vector point, Vector normal, bool backFace);

// The clamped colour alone of evaluateLighting, with the same arithmetic, for a whole
// picture: no list of the lights' factors is made.
Vector litColour(const LightingInputs& in, Vector point, Vector normal, bool backFace);

// The first light's factors alone of evaluateLighting.
LightFactors firstLightFactors(const LightingInputs& in, Vector point, Vector normal, bool backFace);
