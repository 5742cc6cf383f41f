#include "core/explain/lighting_equation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

Vector rgb(const float c[4]) { return {c[0], c[1], c[2]}; }

// A product of the equation's factors where the attenuation may be unbounded (all
// three of its factors 0, where OpenGL divides by 0 and lights at full strength): a
// factor of 0 keeps the product 0, as a black colour stays black.
double times(double a, double b) { return a == 0 || b == 0 ? 0 : a * b; }
Vector times(double a, Vector c) { return {times(a, c.x), times(a, c.y), times(a, c.z)}; }

Vector clampColour(Vector c)
{
    return {std::clamp(c.x, 0.0, 1.0), std::clamp(c.y, 0.0, 1.0), std::clamp(c.z, 0.0, 1.0)};
}

}  // namespace

LightModel currentLightModel(const ViewerState& state) { return {state.localViewer != 0, state.twoSidedLighting != 0}; }

LightingInputs lightingInputs(const ViewerState& state, LitMaterial which, LightModel model)
{
    LightingInputs in;
    const MaterialStruct* const materials[] = {&state.currentMaterial, &brass, &markerMaterial, &greyFloor};
    in.material = *materials[static_cast<int>(which)];
    in.material.shininess = drawnShininess(in.material.shininess);
    LightStruct light = placedLight(state);
    light.spotCutoff = drawnSpotCutoff(light.spotCutoff);
    in.lights.push_back(light);
    if (which == LitMaterial::marker) in.lights.push_back(markerLight);
    std::copy(state.sceneAmbient, state.sceneAmbient + 4, in.sceneAmbient);
    in.model = model;
    float eye[3];
    eyePosition(state, eye);
    in.eye = fromFloats(eye);
    in.towardsEye = normalized(in.eye);  // the camera looks at the origin
    return in;
}

// std::cos of 90 degrees in radians gives a tiny positive number, and a spot product clamped to 0
// would fall below it.
double spotCosine(float cutoff) { return cutoff == 90 ? 0 : std::cos(cutoff * degreesToRadians); }

// Only the sign counts, so the normal need not be unit length; a surface seen exactly edge-on
// counts as front.
bool facesAwayFromEye(Vector point, Vector normal, Vector eye) { return dot(normal, eye - point) < 0; }

namespace {

// The side lit and the direction to the eye, as evaluateLighting takes them.
void litSide(const LightingInputs& in, Vector point, Vector normal, bool backFace, Vector& N, Vector& V)
{
    N = normalized(normal);
    if (backFace && in.model.twoSided) N = -N;
    V = in.model.localViewer ? normalized(in.eye - point) : in.towardsEye;
}

// One light's factors and terms at the point.
LightFactors lightFactors(const LightStruct& l, const MaterialStruct& m, Vector point, Vector N, Vector V)
{
    LightFactors f;
    const double w = l.position[3];
    f.positional = w != 0;
    const Vector position = fromFloats(l.position);
    if (f.positional) {
        const Vector toLight = (1 / w) * position - point;
        f.distance = length(toLight);
        f.L = normalized(toLight);
        const double divisor = l.constantAttenuation + l.linearAttenuation * f.distance +
                               l.quadraticAttenuation * f.distance * f.distance;
        f.attenuation = divisor > 0 ? 1 / divisor : std::numeric_limits<double>::infinity();
    } else {
        f.distance = 0;
        f.L = normalized(position);
        f.attenuation = 1;
    }
    f.D = normalized(fromFloats(l.spotDirection));
    f.spotDot = -dot(f.L, f.D);
    if (l.spotCutoff == 180)
        f.spot = 1;
    else if (std::max(f.spotDot, 0.0) < spotCosine(l.spotCutoff))
        f.spot = 0;
    else
        f.spot = std::pow(std::max(f.spotDot, 0.0), l.spotExponent);
    f.H = normalized(f.L + V);
    f.nDotL = dot(N, f.L);
    f.nDotH = dot(N, f.H);
    f.specularPower = f.nDotL > 0 ? std::pow(std::max(f.nDotH, 0.0), m.shininess) : 0;
    const double scale = times(f.attenuation, f.spot);
    f.ambient = times(scale, rgb(m.ambient) * rgb(l.ambient));
    f.diffuse = times(times(scale, std::max(f.nDotL, 0.0)), rgb(m.diffuse) * rgb(l.diffuse));
    f.specular = times(times(scale, f.specularPower), rgb(m.specular) * rgb(l.specular));
    return f;
}

}  // namespace

LightingResult evaluateLighting(const LightingInputs& in, Vector point, Vector normal, bool backFace)
{
    LightingResult r;
    r.backFace = backFace;
    litSide(in, point, normal, backFace, r.N, r.V);
    const MaterialStruct& m = in.material;
    r.sceneAmbient = rgb(m.ambient) * rgb(in.sceneAmbient);
    r.terms[0] = rgb(m.emission);
    r.terms[1] = r.sceneAmbient;
    r.terms[2] = r.terms[3] = {0, 0, 0};
    for (const LightStruct& l : in.lights) {
        const LightFactors f = lightFactors(l, m, point, r.N, r.V);
        r.terms[1] = r.terms[1] + f.ambient;
        r.terms[2] = r.terms[2] + f.diffuse;
        r.terms[3] = r.terms[3] + f.specular;
        r.lights.push_back(f);
    }
    r.sum = r.terms[0] + r.terms[1] + r.terms[2] + r.terms[3];
    r.clamped = clampColour(r.sum);
    return r;
}

Vector litColour(const LightingInputs& in, Vector point, Vector normal, bool backFace)
{
    Vector N, V;
    litSide(in, point, normal, backFace, N, V);
    const MaterialStruct& m = in.material;
    Vector terms[4] = {rgb(m.emission), rgb(m.ambient) * rgb(in.sceneAmbient), {0, 0, 0}, {0, 0, 0}};
    for (const LightStruct& l : in.lights) {
        const LightFactors f = lightFactors(l, m, point, N, V);
        terms[1] = terms[1] + f.ambient;
        terms[2] = terms[2] + f.diffuse;
        terms[3] = terms[3] + f.specular;
    }
    return clampColour(terms[0] + terms[1] + terms[2] + terms[3]);
}

LightFactors firstLightFactors(const LightingInputs& in, Vector point, Vector normal, bool backFace)
{
    Vector N, V;
    litSide(in, point, normal, backFace, N, V);
    return lightFactors(in.lights[0], in.material, point, N, V);
}
