#include "core/explain/pixel_terms.h"

#include "core/explain/pixel_card.h"
#include "core/explain/pixel_lighting.h"
#include "core/explain/vertex_marks.h"
#include "core/model/commands.h"
#include "core/model/run.h"
#include "core/numbers/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Red, green and blue alone: the alpha at index 3 is left as it was.
void blacken(float colour[4]) { colour[0] = colour[1] = colour[2] = 0; }

// Indexed by Surface, like surfaceColours below: a surface added or moved in the enumeration must
// be added or moved in both tables.
const char* const surfaceNames[] = {"background",  "front sphere", "front torus", "front cube",
                                    "front cone",  "brass sphere", "brass torus", "brass cube",
                                    "brass cone",  "light marker", "front floor", "brass floor", "readout"};

// Front solids have red at 255, brass ones green at 255, and the other channels tell the shape:
// the cube adds 128 of blue, the torus 128 of green or red. The background and the readout share
// black, so surfaceFromColour searches the entries between them.
const SurfaceColour surfaceColours[] = {{0, 0, 0},       {255, 0, 0},     {255, 128, 0},   {255, 0, 128},
                                        {255, 128, 128}, {0, 255, 0},     {128, 255, 0},   {0, 255, 128},
                                        {128, 255, 128}, {0, 0, 255},     {255, 0, 255},   {0, 255, 255},
                                        {0, 0, 0}};

// A channel of the surfaces pass as 0, 128 or 255, whatever the screen made of it.
int level(unsigned char c) { return c < 64 ? 0 : c < 192 ? 128 : 255; }

// A computed value: whole numbers as they are, the rest to four decimals.
std::string number(double v) { return decimalText(v, 4); }

std::string numbers(Vector v) { return number(v.x) + ", " + number(v.y) + ", " + number(v.z); }

// A value of the state, as the reports print it.
std::string stored(const float* c) { return formatValue(c[0]) + ", " + formatValue(c[1]) + ", " + formatValue(c[2]); }

void writeChannels(std::ostream& out, const char* label, const float c[3])
{
    out << label << formatValue(c[0]) << ", " << formatValue(c[1]) << ", " << formatValue(c[2]) << '\n';
}

// The colour on screen in the screen's own steps.
// A colour as the screen keeps it, each channel in its own steps, from 0 to 1.
void writeScreen(std::ostream& out, const char* label, const PixelTerms& t, const int steps[3])
{
    out << label;
    // The largest step stands for 1, so n bits divide by 2^n - 1: step 16 of a 5-bit channel is 16
    // / 31, about 0.516.
    for (int i = 0; i < 3; ++i)
        out << (i > 0 ? ", " : "") << formatValue(steps[i] / static_cast<float>((1 << t.screenBits[i]) - 1));
    out << '\n';
}

// A colour in steps of 1/255, from 0 to 1.
void writeBytes(std::ostream& out, const char* label, const unsigned char c[3])
{
    out << label << formatValue(c[0] / 255.0f) << ", " << formatValue(c[1] / 255.0f) << ", "
        << formatValue(c[2] / 255.0f) << '\n';
}

const char* const channelWords[] = {"red", "green", "blue"};

// What the pixel on screen is, by ViewPixel.
const char* const viewPixelWords[] = {"OpenGL's colour", "the equation's colour",
                                      "the difference's colour in the colour map", "the split's line"};

void writeVertices(std::ostream& out, const PixelTerms& t)
{
    for (int v = 0; v < t.vertexCount; ++v) {
        const LitVertex& lv = t.vertices[v];
        out << "vertex " << v + 1 << ": " << formatValue(lv.picture[0]) << ", " << formatValue(lv.picture[1])
            << ", " << formatValue(lv.picture[2]) << " at " << numbers(lv.world) << '\n';
    }
    if (t.flat) {
        out << "shading: flat, vertex " << t.flatVertex + 1 << "'s colour fills the triangle\n";
    } else {
        out << "shading: smooth, the vertices weigh " << number(t.weights[0]);
        for (int v = 1; v < t.vertexCount; ++v) out << ", " << number(t.weights[v]);
        out << " at the pixel\n";
    }
    // OpenGL clamps each vertex's colour before it interpolates: where a vertex's terms
    // pass 1, the sum passes the picture.
    std::string clamped;
    // The four terms are summed at each vertex, not at the pixel: red terms of 0.7 and 0.5 at one
    // vertex make 1.2 there, so red is named even if the pixel's own red stays well below 1. A
    // channel is named once however many vertices pass 1.
    for (int i = 0; i < 3; ++i) {
        bool over = false;
        for (int v = 0; v < t.vertexCount; ++v) {
            float s = 0;
            for (const float* term : t.vertices[v].terms) s += term[i];
            over = over || s > 1;
        }
        if (over) clamped += (clamped.empty() ? "" : ", ") + std::string(channelWords[i]);
    }
    if (!clamped.empty()) out << "clamped: OpenGL clamped " << clamped << " at 1 at a vertex\n";
}

void writeLight(std::ostream& out, const LightingInputs& in, const LightingResult& r, std::size_t index)
{
    const LightStruct& l = in.lights[index];
    const LightFactors& f = r.lights[index];
    const std::string p = index == 0 ? "" : "marker light ";
    out << p << "L: " << numbers(f.L) << '\n';
    out << p << "H: " << numbers(f.H) << '\n';
    out << p << "D: " << numbers(f.D) << '\n';
    if (f.positional) {
        out << p << "d: " << number(f.distance) << '\n';
        out << p << "attenuation: 1 / (constant " << formatValue(l.constantAttenuation) << " + linear "
            << formatValue(l.linearAttenuation) << " x d " << number(f.distance) << " + quadratic "
            << formatValue(l.quadraticAttenuation) << " x d^2 " << number(f.distance * f.distance)
            << ") = " << number(f.attenuation) << '\n';
    } else {
        out << p << "attenuation: 1, the light is directional\n";
    }
    if (l.spotCutoff == 180) {
        out << p << "spot: 1 at cutoff 180\n";
    } else {
        const double cosCutoff = spotCosine(l.spotCutoff);
        // The endings are tested in this order: a cutoff of 90 with the point level with the light
        // or behind it, then a factor of 0 below the cutoff's cosine, then the lit cone. The first
        // must come first, as with a cosine of 0 a negative -L.D would otherwise pass for outside
        // the cone.
        out << p << "spot: -L.D " << number(f.spotDot);
        // At cutoff 90 the equation's max(-L.D, 0) is 0 behind the light, which is not
        // below cos 90: such a point is inside the cone, where this OpenGL lights none.
        if (f.spotDot <= 0 && cosCutoff == 0)
            out << ", max(-L.D, 0) 0 >= cos(cutoff 90) 0, max(-L.D, 0)^(exponent " << formatValue(l.spotExponent)
                << ") = " << number(f.spot)
                << (f.spot != 0 ? "; this OpenGL gives 0 where -L.D <= 0\n" : "\n");
        else if (f.spot == 0 && f.spotDot < cosCutoff)
            out << " < cos(cutoff " << formatValue(l.spotCutoff) << ") " << number(cosCutoff)
                << ", outside the cone = 0\n";
        else
            out << " >= cos(cutoff " << formatValue(l.spotCutoff) << ") " << number(cosCutoff)
                << ", (-L.D)^(exponent " << formatValue(l.spotExponent) << ") = " << number(f.spot) << '\n';
    }
    const MaterialStruct& m = in.material;
    // Shared by the ambient, diffuse and specular lines, since both factors scale all three; the
    // scene's ambient stays outside them.
    const std::string factors = " x spot " + number(f.spot) + " x attenuation " + number(f.attenuation);
    // Each factor by its name; a colour named again keeps its value from before.
    out << p << "ambient here: material ambient " << stored(m.ambient);
    // The scene's ambient belongs to no light. It is written and added with light 0 alone, so that
    // a second light does not count it twice.
    if (index == 0)
        out << " x scene ambient " << stored(in.sceneAmbient) << " + material ambient";
    out << " x light ambient " << stored(l.ambient) << factors << " = "
        << numbers(index == 0 ? r.sceneAmbient + f.ambient : f.ambient) << '\n';
    // The diffuse line gives N.L as the specular line does, and where it is not above 0,
    // the max(N.L, 0) that lights.
    const std::string nDotL = "N.L " + number(f.nDotL);
    // An N.L of, say, -0.3 is still shown, inside the max that turns it into 0, so that the reader
    // sees how far the surface is turned away.
    out << p << "diffuse here: material diffuse " << stored(m.diffuse) << " x light diffuse " << stored(l.diffuse)
        << " x " << (f.nDotL > 0 ? nDotL : "max(" + nDotL + ", 0) 0") << factors << " = " << numbers(f.diffuse)
        << '\n';
    if (f.nDotL > 0)
        out << p << "specular here: material specular " << stored(m.specular) << " x light specular "
            << stored(l.specular) << " x (N.H " << number(f.nDotH) << ")^(shininess " << formatValue(m.shininess)
            << ") " << number(f.specularPower) << factors << " = " << numbers(f.specular) << '\n';
    else
        out << p << "specular here: 0, 0, 0: the specular term is off, as " << nDotL
            << " <= 0: the light is behind the surface\n";
}

void writeEquation(std::ostream& out, const PixelTerms& t)
{
    const LightingResult& r = t.equation;
    out << "point: " << numbers(t.point) << '\n';
    out << "N: " << numbers(r.N) << (r.backFace && t.inputs.model.twoSided ? ", turned round: the back face\n" : "\n");
    out << "V: " << numbers(r.V) << '\n';
    for (std::size_t i = 0; i < r.lights.size(); ++i) {
        if (i == 0) out << "emission here: material emission " << stored(t.inputs.material.emission) << '\n';
        writeLight(out, t.inputs, r, i);
    }
    out << "equation sum: emission " << numbers(r.terms[0]) << " + ambient " << numbers(r.terms[1]) << " + diffuse "
        << numbers(r.terms[2]) << " + specular " << numbers(r.terms[3]) << " = " << numbers(r.sum);
    if (r.clamped.x != r.sum.x || r.clamped.y != r.sum.y || r.clamped.z != r.sum.z)
        out << ", clamped to " << numbers(r.clamped);
    out << '\n';
    out << "OpenGL's: " << formatValue(t.openGL[0]) << ", " << formatValue(t.openGL[1]) << ", "
        << formatValue(t.openGL[2]) << '\n';
    const double most = largestDifference(t);
    const CauseInputs causes = causeInputs(t);
    for (int v = 0; v < causes.vertexCount; ++v) {
        const LitFactors& f = t.vertexFactors[v];
        out << "vertex " << v + 1 << " factors: N.L " << number(f.nDotL) << ", specular "
            << (f.specularOn ? "on" : "off") << ", (N.H)^(shininess " << formatValue(t.inputs.material.shininess)
            << ") " << number(f.specularPower) << ", spot " << number(f.spot) << ", attenuation "
            << number(f.attenuation) << '\n';
    }
    out << "difference: " << number(most) << " (" << number(most * 255) << " / 255) at most: "
        << differenceCause(causes) << '\n';
}

}  // namespace

CauseInputs causeInputs(const PixelTerms& t)
{
    CauseInputs causes{litFactors(t.inputs, t.equation), {}, t.triangle ? t.vertexCount : 0, t.flat, t.flatVertex};
    for (int v = 0; v < causes.vertexCount; ++v) causes.vertices[v] = t.vertexFactors[v];
    return causes;
}

// Works on a copy and blackens the three terms that were not asked for. Shininess stays as well,
// since the specular pass needs it for its highlight.
MaterialStruct materialTermAlone(const MaterialStruct& m, MaterialTerm term)
{
    MaterialStruct only = m;
    if (term != MaterialTerm::emission) blacken(only.emission);
    if (term != MaterialTerm::ambient) blacken(only.ambient);
    if (term != MaterialTerm::diffuse) blacken(only.diffuse);
    if (term != MaterialTerm::specular) blacken(only.specular);
    return only;
}

// Counts on the enumeration holding the four front solids in Solid's order, then the four brass
// ones: the brass cube is 1 + 2 + 4 = 7, which is its row in the tables above.
Surface solidSurface(Solid solid, bool brassCopy)
{
    return static_cast<Surface>(static_cast<int>(Surface::frontSphere) + static_cast<int>(solid) +
                                (brassCopy ? solidCount : 0));
}

Surface floorSurface(bool brassCopy) { return brassCopy ? Surface::brassFloor : Surface::frontFloor; }

bool surfaceDrawn(const ViewerState& state, Surface s)
{
    if (s == Surface::frontFloor || s == Surface::brassFloor) {
        if (!state.floorShown) return false;
    }
    const bool brassPart = s == Surface::brassFloor || (s >= Surface::brassSphere && s < Surface::lightMarker);
    return !brassPart || state.brassCopyShown;
}

Surface partSurface(int part, bool brassCopy)
{
    return part < solidCount ? solidSurface(static_cast<Solid>(part), brassCopy) : floorSurface(brassCopy);
}

bool isSolid(Surface s) { return s != Surface::background && s != Surface::readout; }

SurfaceColour surfaceColour(Surface s) { return surfaceColours[static_cast<int>(s)]; }

// Snapping by level comes first, so a pixel that reads (250, 120, 3) still matches (255, 128, 0),
// the front torus. A colour in no row, black among them, gives the background; the readout is
// never returned.
Surface surfaceFromColour(const unsigned char rgb[3])
{
    for (int i = static_cast<int>(Surface::frontSphere); i <= static_cast<int>(Surface::brassFloor); ++i) {
        const SurfaceColour c = surfaceColours[i];
        if (level(rgb[0]) == c.r && level(rgb[1]) == c.g && level(rgb[2]) == c.b) return static_cast<Surface>(i);
    }
    return Surface::background;
}

const char* surfaceName(Surface s) { return surfaceNames[static_cast<int>(s)]; }

// The remainder folds both copies onto the four solids: the brass cube is 7 - 1 = 6, and 6 % 4 = 2
// is the cube. The copies share their shapes and differ in pose and material.
Shape surfaceShape(Surface s)
{
    if (s == Surface::lightMarker) return markerShape;
    if (s == Surface::frontFloor || s == Surface::brassFloor) return floorShapeAtOne;
    const int i = (static_cast<int>(s) - static_cast<int>(Surface::frontSphere)) % solidCount;
    return solidPlacement(static_cast<Solid>(i)).shape;
}

Pose surfacePose(Surface s, const ViewerState& state)
{
    if (s == Surface::lightMarker) return markerPose(state);
    if (s == Surface::frontFloor || s == Surface::brassFloor) return floorPose(s == Surface::brassFloor);
    const int i = static_cast<int>(s) - static_cast<int>(Surface::frontSphere);
    return solidPose(static_cast<Solid>(i % solidCount), i >= solidCount);
}

LitMaterial surfaceMaterial(Surface s, const ViewerState& state)
{
    if (s == Surface::lightMarker) return LitMaterial::marker;
    const bool floor = s == Surface::frontFloor || s == Surface::brassFloor;
    if (floor && state.floorMaterial == FloorMaterial::grey) return LitMaterial::floor;
    if (s == Surface::frontFloor) return LitMaterial::front;
    return s >= Surface::brassSphere ? LitMaterial::brass : LitMaterial::front;
}

void pinPoint(ViewerState& state, Surface surface, Vector point)
{
    state.pinned = 1;
    state.pinnedSurface = surface;
    // A coordinate of zero kept as the zero that a setup writes and reads back, never
    // the negative one that a ray's arithmetic may give.
    state.pinnedPoint = point + Vector{0, 0, 0};
    state.pinnedNormal = shapeNormal(surfaceShape(surface), surfacePose(surface, state), point);
}

void unpin(ViewerState& state)
{
    state.pinned = startupState.pinned;
    state.pinnedSurface = startupState.pinnedSurface;
    state.pinnedPoint = startupState.pinnedPoint;
    state.pinnedNormal = startupState.pinnedNormal;
}

// A point on the true surface is pinned, and the background lets go of a pin. The other cases, the
// readout or a solid without a true point under the pixel, fall through and leave pin, triangle
// and panel alone.
void pinExplained(const PixelTerms& t)
{
    if (t.onSurface) {
        change({ChangeKind::pinned, nullptr, 0}, [&t](ViewerState& state) {
            pinPoint(state, t.surface, t.point);
            return true;
        });
        keepPinnedTriangle(t);
    } else if (t.surface == Surface::background) {
        change({ChangeKind::unpinned, nullptr, 0}, [](ViewerState& state) {
            if (!state.pinned) return false;
            unpin(state);
            return true;
        });
        keepPinnedTriangle(t);
    }
}

void keepPinnedTriangle(const PixelTerms& t)
{
    const bool found = viewer.pinned && t.onSurface && t.triangle;
    viewerRun.pinnedTriangle = {viewer.pinned,
                                viewer.pinnedSurface,
                                viewer.pinnedPoint,
                                found,
                                {t.vertices[0].world, t.vertices[1].world, t.vertices[2].world},
                                viewer.meshDetail};
    if (found) keepVertexMarks(t, viewerRun.pinnedTriangle);
    if (viewer.pinned)
        setPanel(t);
    else
        viewerRun.panelLines.clear();
}

// With no pin on either side the rest does not matter. Otherwise surface and point must agree, the
// point byte for byte, so the smallest move of a coordinate makes the triangle stale.
bool pinnedTriangleFollows(const PinnedTriangle& triangle, const ViewerState& state)
{
    if (triangle.pinned != state.pinned) return false;
    return !state.pinned || (triangle.surface == state.pinnedSurface &&
                             std::memcmp(&triangle.point, &state.pinnedPoint, sizeof triangle.point) == 0);
}

void setPanel(const PixelTerms& t)
{
    viewerRun.panelLines = pixelTermsLines(t);
    viewerRun.card = pixelCard(t);
    viewerRun.accountPage = 0;
}

double largestDifference(const PixelTerms& t)
{
    double most = 0;
    for (int i = 0; i < 3; ++i) most = std::max(most, std::fabs(component(t.equation.clamped, i) - t.openGL[i]));
    return most;
}

LightingResult pinnedLighting(const ViewerState& state)
{
    const LightingInputs in =
        lightingInputs(state, surfaceMaterial(state.pinnedSurface, state), currentLightModel(state));
    return evaluateLighting(in, state.pinnedPoint, state.pinnedNormal,
                            facesAwayFromEye(state.pinnedPoint, state.pinnedNormal, in.eye));
}

void writePixelTerms(std::ostream& out, const PixelTerms& t)
{
    out << "Colour Under Pointer\n";
    out << "pixel: " << t.x << ", " << t.y << '\n';
    if (t.view != LightingView::vertices)
        out << "view: " << lightingViewName(t.view, t.x, t.y, t.windowWidth, t.windowHeight) << '\n';
    out << "surface: " << surfaceName(t.surface) << '\n';
    if (isSolid(t.surface)) {
        writeChannels(out, "emission: ", t.emission);
        writeChannels(out, "ambient: ", t.ambient);
        writeChannels(out, "diffuse: ", t.diffuse);
        writeChannels(out, "specular: ", t.specular);
        float sum[3];
        for (int i = 0; i < 3; ++i) sum[i] = t.emission[i] + t.ambient[i] + t.diffuse[i] + t.specular[i];
        writeChannels(out, "sum: ", sum);
    }
    writeScreen(out, "on screen: ", t, t.screen);
    if (t.covered) writeScreen(out, "covered on screen by a pinned vector: ", t, t.covering);
    const ViewPixel shown = viewPixel(t.view, t.surface, t.x, t.y, t.windowWidth, t.windowHeight);
    if (t.view == LightingView::difference && t.viewColours) {
        writeBytes(out, "OpenGL's on screen: ", t.viewOpenGL);
        writeBytes(out, "the equation's on screen: ", t.viewEquation);
        out << "difference on screen: " << colourDifference(t.viewOpenGL, t.viewEquation) << "/255, shown magnified "
            << differenceMagnification << " times\n";
    } else if (shown != ViewPixel::openGL && isSolid(t.surface) && t.viewColours) {
        // The terms add up to OpenGL's pixel, which this view does not show here.
        writeBytes(out, "OpenGL's own pixel: ", t.viewOpenGL);
    }
    if (isSolid(t.surface)) {
        out << "screen keeps: " << t.screenBits[0] << ", " << t.screenBits[1] << ", " << t.screenBits[2]
            << " bits a channel: on screen is " << viewPixelWords[static_cast<int>(shown)] << " in steps of 1/"
            << (1 << t.screenBits[0]) - 1 << ", 1/" << (1 << t.screenBits[1]) - 1 << ", 1/"
            << (1 << t.screenBits[2]) - 1 << '\n';
        if (t.triangle) writeVertices(out, t);
        if (t.onSurface) writeEquation(out, t);
    }
    out << '\n';
}

// Splits the finished text instead of building lines of its own, so the panel cannot differ from
// standard output.
std::vector<std::string> pixelTermsLines(const PixelTerms& terms)
{
    std::ostringstream out;
    writePixelTerms(out, terms);
    const std::string text = out.str();
    std::vector<std::string> lines;
    // Every line ends in a newline; the last, empty one closes the report.
    for (std::size_t from = 0, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
        lines.push_back(text.substr(from, to - from));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void printPixelTerms(const PixelTerms& terms)
{
    writePixelTerms(std::cout, terms);
    std::cout.flush();
}
