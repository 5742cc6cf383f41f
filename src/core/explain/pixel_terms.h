// F3: how the pixel under the pointer got its colour, the plain part: the terms that
// the frame's passes draw alone, the surfaces' flat colours, the point that F3 pins
// and the report's text. OpenGL computes every term itself: the frame is drawn once
// per term with the other colours of every material set to black, and the colours
// that OpenGL lit at the vertices of the triangle under the pointer come back from
// feedback mode, unrounded, to be interpolated to the pixel as the shade model does.
// Beside them the report gives the lighting equation at the true surface point,
// factor by factor.
#pragma once

#include "core/explain/causes.h"
#include "core/explain/lighting_equation.h"
#include "core/explain/solids.h"
#include "core/model/pinned_point.h"

#include <ostream>
#include <string>
#include <vector>

// The four terms of a material's colour, in the order F3 gives them; the frame draws
// each alone in a pass of its own.
enum class MaterialTerm { emission, ambient, diffuse, specular };
constexpr int materialTermCount = 4;

// The material lit for one term alone: every colour but that term black (the alphas
// stay).
MaterialStruct materialTermAlone(const MaterialStruct& m, MaterialTerm term);

Surface solidSurface(Solid solid, bool brassCopy);
Surface floorSurface(bool brassCopy);
// A part of a copy as the scene draws them: the four solids in order, then the floor.
Surface partSurface(int part, bool brassCopy);
bool isSolid(Surface s);  // one of the eight solids, the marker or a floor
// Whether the frame draws the surface in this state: a floor only while the floor is
// shown, the brass copy's parts only while it is.
bool surfaceDrawn(const ViewerState& state, Surface s);

struct SurfaceColour {
    unsigned char r, g, b;
};

// The flat colour that the surfaces pass draws a surface in (the background is its
// clear colour, black). Each channel is 0, 128 or 255, which a screen of 5 bits a
// channel keeps apart even where it dithers.
SurfaceColour surfaceColour(Surface s);
// The surface whose flat colour a pixel of the surfaces pass has.
Surface surfaceFromColour(const unsigned char rgb[3]);
const char* surfaceName(Surface s);

// The shape and placement of a solid surface (not the background or the readout): its
// true surface, and its tessellation at the mesh factor 1 (meshShape gives another).
Shape surfaceShape(Surface s);
Pose surfacePose(Surface s, const ViewerState& state);
// The material a surface is lit with: its copy's, the marker's, or a floor's as the
// state chooses.
LitMaterial surfaceMaterial(Surface s, const ViewerState& state);

struct PixelTerms;

// Pins a point of a surface in the state, with the true normal of the surface's shape
// there (the light marker's as the state places it); unpin lets go of it, every
// field of the pin back at its start-up value.
void pinPoint(ViewerState& state, Surface surface, Vector point);
void unpin(ViewerState& state);

// F3 pins the point it explained, one change of the state that the readout names and
// undo takes back, and puts its account in the panel; over the background it lets go
// of the pin (a change where one was pinned) and empties the panel, over the readout
// it keeps both. The run keeps the triangle found there.
void pinExplained(const PixelTerms& terms);

// The panel beside the readout: the account of these terms, line for line as standard
// output gets it (pixelTermsLines), at its first page, and the card made from them.
void setPanel(const PixelTerms& terms);

// What the run keeps of an account of the state's pinned point: the triangle under
// it, found for the pin as the state holds it now, and the account in the panel (none
// while nothing is pinned).
void keepPinnedTriangle(const PixelTerms& terms);

// Whether the run's triangle was found for the state's pin, or for no pin where none
// is: when not, the pin moved on without F3 (an undo, a reload, a setup at start-up).
bool pinnedTriangleFollows(const PinnedTriangle& triangle, const ViewerState& state);

// How far from its surface a pinned point may lie: F3's point lies on the true
// surface, or at a silhouette on the triangle under the pixel, which the coarsest
// mesh keeps within 0.02 of it.
constexpr double pinnedPointReach = 0.05;

// The equation at the pinned point, lit by the state as it is now.
LightingResult pinnedLighting(const ViewerState& state);

// A vertex of the triangle under the pointer as OpenGL lit it.
struct LitVertex {
    Vector world;        // its place
    float terms[materialTermCount][3];  // by MaterialTerm, each from its own pass
    float picture[3];    // the whole picture's, clamped by OpenGL at 1
};

// Everything F3 found at the pixel.
struct PixelTerms {
    int x, y;  // window coordinates as the toolkit passes them, origin top-left
    Surface surface;
    // The terms at the pixel: OpenGL's vertex colours interpolated as the shade model
    // does; zero over the background and the readout.
    float emission[3], ambient[3], diffuse[3], specular[3];
    float openGL[3];  // the picture's vertex colours interpolated
    int screenBits[3];  // what the screen keeps of a channel
    // The picture as the screen keeps it, in its steps (0 to 2^screenBits - 1): over
    // a solid or the background the scene's, without the pinned point's vectors,
    // which `covering` then holds.
    int screen[3];
    bool covered;  // a pinned vector is drawn over the pixel
    int covering[3];
    // The lighting view that the window shows, its size, and where it is not OpenGL's
    // own, the two colours on screen that it was made from.
    LightingView view;
    int windowWidth, windowHeight;
    bool viewColours;
    unsigned char viewOpenGL[3], viewEquation[3];

    bool triangle;  // the triangle under the pointer was found
    int vertexCount;
    LitVertex vertices[3];
    double weights[3];  // of the vertices at the pixel, smooth shading
    bool flat;
    int flatVertex;     // whose colour fills the triangle in flat shading

    bool onSurface;  // the true surface point was found under the pixel
    Vector point, normal;
    LightingInputs inputs;
    LightingResult equation;
    // The equation's factors at each vertex of the triangle, where both were found.
    LitFactors vertexFactors[3];
};

// What the cause rules are given of the terms: the equation's factors at the point and
// at the triangle's vertices, where both were found.
CauseInputs causeInputs(const PixelTerms& terms);
// The largest difference of a channel between the equation's colour at the point,
// clamped, and OpenGL's, from 0 to 1: the account's `difference:`.
double largestDifference(const PixelTerms& terms);

// The report: a heading, the pixel, the view where it is not OpenGL's, the surface,
// then the terms, their sum and the colour on screen, each channel from 0 to 1; over
// the background or the readout only the colour on screen; and where a pinned vector
// is drawn over the pixel, its colour there; over the difference view OpenGL's colour
// and the equation's on screen, and over a surface where another view shows other
// than OpenGL's pixel, OpenGL's own beside it. Then what the screen keeps and what is
// on screen in the view, the triangle's vertices, the equation at the point, each
// factor of a product by its name, the factors at the vertices and why the two
// differ. No line ends in a space. An empty line closes it.
void writePixelTerms(std::ostream& out, const PixelTerms& terms);
// The report's lines as writePixelTerms writes them, without the empty line that
// closes it, for the window to show what standard output gets.
std::vector<std::string> pixelTermsLines(const PixelTerms& terms);
// The report on standard output, flushed.
void printPixelTerms(const PixelTerms& terms);
