// The records that describe a material and a light, the viewer state that every
// callback shares, the presets, and the operations that copy the records and send
// them to OpenGL.
#pragma once

#include <GL/gl.h>

#include <cstddef>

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

// The viewer state. Angles are in degrees. The angles are doubles and the distances
// and steps floats on purpose: the editors add float steps to double angles, and the
// residues that students see in the reports come from exactly that arithmetic.
extern int windowWidth, windowHeight;  // initial window size, 500 by 500; read at start-up only
extern double cameraTheta;             // camera azimuth around y, 30
extern double cameraPhi;               // camera elevation, 10, kept in -90 to 90
extern float cameraDistance;           // 4, kept in 0.1 to 20
extern float backgroundColor[4];       // clear colour, 0, 0, 0, 1
extern float sceneAmbient[4];          // GL_LIGHT_MODEL_AMBIENT, 0.2, 0.2, 0.2, 1
extern double lightTheta;              // azimuth of the light's position, 45
extern double lightPhi;                // elevation of the light's position, 45; wraps
extern double spotTheta;               // azimuth of the spot direction, 225
extern double spotPhi;                 // elevation of the spot direction, -45
extern float lightDistance;            // 1, kept in 0.1 to 20
extern GLenum shadeModel;              // GL_SMOOTH, or GL_FLAT as the menu chooses
extern const float colorStep;          // 0.1: colours, spot exponent, attenuations
extern const float angleStep;          // 2 degrees: angles and spot cutoff

extern MaterialStruct currentMaterial;  // the front copy's editable material
extern const MaterialStruct redPlastic;
extern const MaterialStruct brass;  // also the rear copy's fixed material
extern const MaterialStruct markerMaterial;

extern LightStruct light0;  // the editable light, sent to GL_LIGHT0
extern const LightStruct light0Default;
extern const LightStruct markerLight;  // GL_LIGHT1, on only while the marker cone is drawn

extern unsigned int sceneList;
extern int dragging;  // 1 while the left button is held
extern int lastMouseX, lastMouseY;

// Degrees to radians.
constexpr double degreesToRadians = 0.017453292519943295;

void copyMaterial(MaterialStruct& dst, const MaterialStruct& src);
void copyLight(LightStruct& dst, const LightStruct& src);

// Start-up fills the editable records from their presets.
void loadStartupRecords();

// The point at azimuth theta and elevation phi (degrees) on the sphere of radius r
// around the origin: azimuth 0 lies on +x, 90 on +z, elevation 90 is +y. Computed in
// double precision and stored into floats.
void spherePoint(double theta, double phi, double r, float point[3]);

// What OpenGL is sent for a stored value it would refuse. It takes a spot cutoff only
// up to 90 or exactly 180 and a shininess only up to 128, and keeps its last accepted
// value otherwise, so sending the stored value would make the picture depend on the
// path taken to it. A cutoff between 90 and 180 lights like 180 (the wider cone), a
// shininess above 128 like 128; the stored values, which the reports print, stay.
float drawnSpotCutoff(float stored);
float drawnShininess(float stored);

// Send the records, with the cutoff and shininess as drawn.
void applyMaterial(const MaterialStruct& m);
void applyLight(GLenum light, const LightStruct& l);
