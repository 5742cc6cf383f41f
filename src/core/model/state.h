// The records that describe a material and a light, and the viewer state: one record
// of everything that a key, a drag, a menu choice or a setup file can change, whose
// one instance every callback shares. A setup is this record, an undo step a copy of
// it, and a reset a copy of its start-up value.
#pragma once

#include "core/model/pinned_point.h"
#include "core/model/vector.h"

#include <cstddef>
#include <string>

struct MaterialStruct {
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emission[4];
    float shininess;  // kept in 1 to 1000 by the editors
};

struct LightStruct {
    float position[4];  // w = 1: positional, w = 0: directional
    float spotDirection[3];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float spotCutoff;  // half-angle of the cone, degrees
    float spotExponent;
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
};

// Each colour goes to OpenGL as a float[4]: the records must be plain runs of floats.
static_assert(sizeof(MaterialStruct) == 17 * sizeof(float), "MaterialStruct is 17 floats");
static_assert(sizeof(LightStruct) == 24 * sizeof(float), "LightStruct is 24 floats");
static_assert(offsetof(LightStruct, spotCutoff) == 19 * sizeof(float), "LightStruct field order");

enum class ShadeModel : int { smooth, flat };

// How the picture is lit: as OpenGL lights it, at the vertices and interpolated
// between them; by the lighting equation at every pixel, at the true surface; the
// difference of the two, magnified; OpenGL's on the left and the equation's on the
// right of one picture; or the two whole pictures side by side, each in its half of
// the window.
enum class LightingView : int { vertices, pixels, difference, split, sideBySide };
constexpr int lightingViewCount = 5;

// What the floors are drawn in: a neutral matte grey of their own, or each copy's
// material.
enum class FloorMaterial : int { grey, copy };

// The mesh's detail: the factor 2^meshDetail of the tessellation at start-up, from
// 1/8 to 8.
constexpr int meshDetailMin = -3, meshDetailMax = 3;

// The readout: hidden, shown whole, or compact (the headline and the last change
// only); the corner of the window it stands in; the size of its text, a factor of 1
// to 4 on the size that follows the screen's resolution.
enum class ReadoutMode : int { hidden, shown, compact };
enum class ReadoutCorner : int { bottomLeft, bottomRight, topLeft, topRight };
constexpr int textSizeMin = 1, textSizeMax = 4;

// A caption's most characters, and the bytes that hold it: each character at most 4
// bytes of UTF-8 and the text ended by a zero, in a whole number of ints, so that
// after the record's odd number of ints it ends on a double's boundary, with no
// padding (the assertion below the record checks it).
constexpr int captionLength = 80;
constexpr int captionBytes = 4 * captionLength + 4;

// Angles are in degrees. The angles are doubles and the distances floats on purpose:
// the editors add float steps to double angles, and the residues that students see in
// the reports come from exactly that arithmetic. The light's position and spot
// direction in light0 are not edited: placedLight computes them from the angles.
// Doubles first, then floats, then ints: the record has no padding, so two states
// compare byte for byte.
struct ViewerState {
    double cameraTheta;  // camera azimuth around y, 30
    double cameraPhi;    // camera elevation, 10, kept in -90 to 90
    double lightTheta;   // azimuth of the light's position, 45
    double lightPhi;     // elevation of the light's position, 45; wraps
    double spotTheta;    // azimuth of the spot direction, 225
    double spotPhi;      // elevation of the spot direction, -45
    // The point that F3 pinned or a setup names, in world coordinates, and the true
    // normal of its surface there, which follows from the surface's shape (a setup
    // names the point alone): while the readout is shown, the frame draws its vectors
    // and the readout its terms. Both zero while nothing is pinned, so that two states
    // without a pin compare equal.
    Vector pinnedPoint, pinnedNormal;
    MaterialStruct currentMaterial;  // the front copy's material, red plastic
    LightStruct light0;              // the editable light, sent to GL_LIGHT0
    float cameraDistance;            // 4, kept in 0.1 to 20
    float lightDistance;             // 1, kept in 0.1 to 20
    float backgroundColor[4];        // clear colour, 0, 0, 0, 1
    float sceneAmbient[4];           // GL_LIGHT_MODEL_AMBIENT, 0.2, 0.2, 0.2, 1
    ShadeModel shadeModel;           // smooth
    // The light model: 1 or 0 for GL_LIGHT_MODEL_LOCAL_VIEWER and GL_LIGHT_MODEL_TWO_SIDE,
    // both 1 at start-up. Whether the light is positional or directional is the w of
    // light0's position.
    int localViewer;
    int twoSidedLighting;
    int windowWidth, windowHeight;   // the window's size, 500 by 500 at start-up
    LightingView lightingView;       // vertices
    int meshShown;                   // 1 draws the triangles' edges and the normals; 0
    int meshDetail;                  // 0, the factor 1
    int floorShown;                  // 1 stands each copy on a floor; 0
    FloorMaterial floorMaterial;     // grey
    int spotEdgeShown;               // 1 draws a narrow spot's edge on the surfaces; 1
    ReadoutMode readout;             // hidden
    ReadoutCorner readoutCorner;     // bottom left
    int textSize;                    // 1
    // 1 sets the text at the size whose capitals are at least a 30th of the window's
    // height, whatever textSize holds; 0
    int textForProjector;
    // 1 shows F3's whole account of the pinned point beside the readout, in pages that
    // fit; 0, a card of its main lines beside the point
    int fullAccount;
    // 1 while moving the light keeps the spot aimed at the origin; 0, the spot keeps
    // its own angles.
    int spotFollowsLight;
    int pinned;              // 1 while a point is pinned; 0, none at start-up
    Surface pinnedSurface;   // the surface it lies on: one of the solids, the marker or a floor
    int brassCopyShown;      // 1 draws the brass copy beside the front one; 1
    // The caption drawn at the top of the picture, UTF-8 text of at most captionLength
    // characters, none at start-up. Held in the record itself, every byte after the
    // text zero, so that a state stays one plain block that an undo step copies and
    // two states compare byte for byte, whatever caption each holds.
    char caption[captionBytes];
};
static_assert(sizeof(ViewerState) == 12 * sizeof(double) + sizeof(MaterialStruct) + sizeof(LightStruct) +
                                         10 * sizeof(float) + 20 * sizeof(int) + captionBytes,
              "ViewerState has no padding");

extern const MaterialStruct redPlastic;
extern const MaterialStruct brass;  // also the rear copy's fixed material
extern const MaterialStruct markerMaterial;
// The floors' own material: a matte grey, dim in the scene's ambient alone and plain
// where a light falls, so that a spot's pool of light shows on it.
extern const MaterialStruct greyFloor;
extern const LightStruct light0Default;
extern const LightStruct markerLight;  // GL_LIGHT1, on only while the marker cone is drawn

// The state at start-up: red plastic, the default light, the camera at 30, 10.
extern const ViewerState startupState;

// The one state that the callbacks share.
extern ViewerState viewer;

inline constexpr float colorStep = 0.1f;     // colours, spot exponent, attenuations
inline constexpr float angleStep = 2;         // degrees: angles and spot cutoff
inline constexpr float distanceStep = 0.1f;   // zoom and light distance
inline constexpr float shininessStep = 1;

// The mesh's factor, 2^meshDetail: 0.125 to 8.
double meshFactor(const ViewerState& state);

// Degrees to radians.
constexpr double degreesToRadians = 0.017453292519943295;

// The material a copy's floor is drawn in: the grey floor's, or the copy's own, as
// the state chooses.
const MaterialStruct& floorMaterialOf(const ViewerState& state, const MaterialStruct& copy);

// Sets the caption to text, which holds at most captionLength characters: every byte
// after it zero, so that the state compares equal to any other with the same caption.
void setCaption(ViewerState& state, const std::string& text);

void copyMaterial(MaterialStruct& dst, const MaterialStruct& src);
void copyLight(LightStruct& dst, const LightStruct& src);

// The point at azimuth theta and elevation phi (degrees) on the sphere of radius r
// around the origin: azimuth 0 lies on +x, 90 on +z, elevation 90 is +y. Computed in
// double precision and stored into floats.
void spherePoint(double theta, double phi, double r, float point[3]);

// The eye's place on its sphere.
void eyePosition(const ViewerState& state, float eye[3]);

// The editable light as it is sent: its position on the sphere of the light's angles
// and distance (its w as the record holds it: 1 positional, 0 directional, whose
// x, y, z are then the direction towards the light), its spot direction the unit vector of
// the spot's angles. The frame, the reports and the setup code all place it here.
LightStruct placedLight(const ViewerState& state);

// Turns the spot to shine from the light at the origin: its angles become those of the
// point opposite the light's on the sphere, half a turn round and the elevation
// mirrored, whose unit vector is the one from the light to the origin for a positional
// light and minus a directional light's direction alike. Exact, so the start-up spot,
// aimed so, keeps its angles; the azimuth stays in -180 to 360.
void aimSpotAtCentre(ViewerState& state);

// Turns the spot to shine from the light at the pinned point: its angles become those
// of the unit vector from the light's place (as it is sent, in floats) to the point,
// the azimuth in 0 to 360. A directional light comes from the same way at every point,
// so its spot is aimed along its rays, as aimSpotAtCentre aims it. A point at the
// light's very place has no way to it and leaves the aim. False, and nothing
// changed, while nothing is pinned.
bool aimSpotAtPinnedPoint(ViewerState& state);

// What OpenGL is sent for a stored value it would refuse. It takes a spot cutoff only
// up to 90 or exactly 180 and a shininess only up to 128, and keeps its last accepted
// value otherwise, so sending the stored value would make the picture depend on the
// path taken to it. A cutoff between 90 and 180 lights like 180 (the wider cone), a
// shininess above 128 like 128; the stored values, which the reports print, stay.
float drawnSpotCutoff(float stored);
float drawnShininess(float stored);
