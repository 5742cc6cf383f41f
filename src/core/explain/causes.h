// Why OpenGL's colour at a point is not the lighting equation's there. OpenGL lights
// the triangle's vertices and colours the triangle from them, so the point gets what
// the factors at the vertices give, which may be factors that the point itself does
// not have. The factors of the scene's light at each vertex come from the same
// equation as the point's, at the vertex's place with the normal that the toolkit
// sends there; a table of rules over them and the point's, the first that holds, says
// which departure it is.
#pragma once

#include "core/explain/lighting_equation.h"
#include "core/explain/solids.h"

// The factors of the scene's light at one place, as the equation took them.
struct LitFactors {
    double nDotL;
    bool specularOn;       // N.L > 0: the specular term is lit at all
    double specularPower;  // (N.H)^shininess, 0 where the specular term is off
    double spot;           // 0 outside the cone
    double attenuation;
    double specular;       // the largest channel of the light's specular term
    bool clamped[3];       // each channel of the whole sum passes 1
    double diffuse;        // the largest channel of the light's diffuse term
    // Behind the light (-L.D <= 0) at cutoff 90, lit by the equation's spot 0^0 = 1,
    // where this OpenGL's spot is 0.
    bool litBehindTheLight;
};

LitFactors litFactors(const LightingInputs& in, const LightingResult& r);

// The normal that the toolkit sends with a corner of a triangle of the shape: the
// true one where the toolkit's is the true one (the sphere, the torus, a face of the
// cube, taken at the triangle's middle); on the cone's side its slope at the corner's
// angle round the axis, as the toolkit computes it, and at the apex that of the
// apex's copy in the triangle's slice; on its base the axis turned down.
Vector vertexNormal(const Shape& shape, const Pose& pose, const Vector corners[3], int corner);

// The factors at each corner of the triangle, seen from the side the point is seen.
void vertexFactors(const LightingInputs& in, const Shape& shape, const Pose& pose, const Vector corners[3],
                   bool backFace, LitFactors factors[3]);

struct CauseInputs {
    LitFactors point;
    LitFactors vertices[3];
    int vertexCount;
    bool flat;       // the shade model fills each triangle with one vertex's colour
    int flatVertex;  // that vertex
};

// The sentence of the first rule that holds, which the `difference:` line ends with;
// where none does, or no triangle was found, that OpenGL colours the triangle from
// its vertices. In flat shading the rules look at the vertex whose colour fills the
// triangle alone, and say so; a peak inside the triangle is no cause of its own there,
// as the triangle takes that vertex's colour whatever lies between.
const char* differenceCause(const CauseInputs& in);

// The rules in the order that the table tries them, and none where the sentence is
// the smooth change's: what the marks on the explained triangle key their factor on.
enum class CauseRule {
    litBehindTheLight,
    spotHoldsPointOnly,
    spotMissesSomeVertices,
    spotMissesPoint,
    straddles,
    highlightPeaks,
    diffusePeaks,
    clamped,
    none
};

// The rule whose sentence differenceCause gives, looked at as it does (in flat
// shading, the vertex whose colour fills the triangle alone).
CauseRule differenceRule(const CauseInputs& in);
