// A copy of every variable of the viewer state that the handlers change, so that a
// test can start from the initial state and see exactly what an input changed.
#pragma once

#include "viewer/commands.h"
#include "viewer/readout.h"
#include "viewer/scene_params.h"

#include <cstring>

struct ViewerSnapshot {
    double cameraTheta, cameraPhi;
    float cameraDistance;
    float backgroundColor[4], sceneAmbient[4];
    double lightTheta, lightPhi, spotTheta, spotPhi;
    float lightDistance;
    GLenum shadeModel;
    MaterialStruct currentMaterial;
    LightStruct light0;
    int dragging, lastMouseX, lastMouseY;
    bool readoutShown;
    LastChange lastChange;
};

inline ViewerSnapshot captureViewerState()
{
    ViewerSnapshot s;
    std::memset(&s, 0, sizeof s);  // padding too, so snapshots compare with memcmp
    s.cameraTheta = cameraTheta;
    s.cameraPhi = cameraPhi;
    s.cameraDistance = cameraDistance;
    std::memcpy(s.backgroundColor, backgroundColor, sizeof s.backgroundColor);
    std::memcpy(s.sceneAmbient, sceneAmbient, sizeof s.sceneAmbient);
    s.lightTheta = lightTheta;
    s.lightPhi = lightPhi;
    s.spotTheta = spotTheta;
    s.spotPhi = spotPhi;
    s.lightDistance = lightDistance;
    s.shadeModel = shadeModel;
    s.currentMaterial = currentMaterial;
    s.light0 = light0;
    s.dragging = dragging;
    s.lastMouseX = lastMouseX;
    s.lastMouseY = lastMouseY;
    s.readoutShown = readoutShown;
    s.lastChange = lastChange;
    return s;
}

inline void restoreViewerState(const ViewerSnapshot& s)
{
    cameraTheta = s.cameraTheta;
    cameraPhi = s.cameraPhi;
    cameraDistance = s.cameraDistance;
    std::memcpy(backgroundColor, s.backgroundColor, sizeof s.backgroundColor);
    std::memcpy(sceneAmbient, s.sceneAmbient, sizeof s.sceneAmbient);
    lightTheta = s.lightTheta;
    lightPhi = s.lightPhi;
    spotTheta = s.spotTheta;
    spotPhi = s.spotPhi;
    lightDistance = s.lightDistance;
    shadeModel = s.shadeModel;
    currentMaterial = s.currentMaterial;
    light0 = s.light0;
    dragging = s.dragging;
    lastMouseX = s.lastMouseX;
    lastMouseY = s.lastMouseY;
    readoutShown = s.readoutShown;
    lastChange = s.lastChange;
}

inline bool operator==(const ViewerSnapshot& a, const ViewerSnapshot& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The state right after start-up: the declared initial values with the editable
// records filled from their presets. Taken on first use, before any test edits.
inline const ViewerSnapshot& startupViewerState()
{
    static const ViewerSnapshot startup = [] {
        loadStartupRecords();
        return captureViewerState();
    }();
    return startup;
}
