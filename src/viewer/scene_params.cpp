/*
 * Defines the viewer state with its start-up values, the material and light presets, and the plain
 * arithmetic on them. The callbacks and drawFrame share these globals. loadStartupRecords must run
 * before the first frame, because currentMaterial and light0 have no initialiser and start as
 * zeros.
 */
#include "scene_params.h"

#include <cmath>

int windowWidth = 500, windowHeight = 500;
double cameraTheta = 30;
double cameraPhi = 10;
float cameraDistance = 4;
float backgroundColor[4] = {0, 0, 0, 1};
float sceneAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
double lightTheta = 45;
double lightPhi = 45;
double spotTheta = 225;
double spotPhi = -45;
float lightDistance = 1;
GLenum shadeModel = GL_SMOOTH;
const float colorStep = 0.1f;
const float angleStep = 2;

MaterialStruct currentMaterial;
const MaterialStruct redPlastic = {
    {0.3f, 0, 0, 1}, {0.6f, 0, 0, 1}, {0.8f, 0.6f, 0.6f, 1}, {0, 0, 0, 1}, 32};
const MaterialStruct brass = {{0.33f, 0.22f, 0.03f, 1},
                              {0.78f, 0.57f, 0.11f, 1},
                              {0.99f, 0.91f, 0.81f, 1},
                              {0, 0, 0, 1},
                              28};
const MaterialStruct markerMaterial = {
    {1, 1, 0, 1}, {0.75f, 0.75f, 0, 1}, {0.75f, 0.75f, 0, 1}, {0.25f, 0.25f, 0, 1}, 50};

LightStruct light0;
// The position and spot direction here last until drawFrame overwrites them in light0 from the
// angles and lightDistance.
const LightStruct light0Default = {{1, 1, 1, 1}, {-1, -1, -1}, {0, 0, 0, 1}, {1, 1, 1, 1},
                                   {1, 1, 1, 1}, 180, 0, 1, 0, 0};
// A directional light from +y; its spot fields do nothing at a cutoff of 180.
const LightStruct markerLight = {{0, 1, 0, 0}, {1, 1, 1}, {0, 0, 0, 1}, {1, 1, 1, 1},
                                 {1, 1, 1, 1}, 180, 0, 1, 0, 0};

unsigned int sceneList = 0;
int dragging = 0;
int lastMouseX = 0, lastMouseY = 0;

void copyMaterial(MaterialStruct& dst, const MaterialStruct& src) { dst = src; }

void copyLight(LightStruct& dst, const LightStruct& src) { dst = src; }

void loadStartupRecords()
{
    copyMaterial(currentMaterial, redPlastic);
    copyLight(light0, light0Default);
}

// The start-up camera, 30, 10 and 4, gives about (3.41, 0.69, 1.97). At elevation 90 the cosine
// all but vanishes, so azimuth no longer matters.
void spherePoint(double theta, double phi, double r, float point[3])
{
    const double t = theta * degreesToRadians;
    const double p = phi * degreesToRadians;
    point[0] = static_cast<float>(std::cos(t) * std::cos(p) * r);
    point[1] = static_cast<float>(std::sin(p) * r);
    point[2] = static_cast<float>(std::sin(t) * std::cos(p) * r);
}

// Both ends pass unchanged: 90 stays 90, while 92 becomes 180.
float drawnSpotCutoff(float stored) { return stored > 90 && stored < 180 ? 180 : stored; }

float drawnShininess(float stored) { return stored > 128 ? 128 : stored; }
