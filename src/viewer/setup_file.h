// A setup: the whole state a student edits, kept in a text file that a person can
// read and edit. F5 writes it, F6 reads it back, and a file named on the command line
// is the state the program starts from.
//
//     tavrosk setup 1
//     material ambient: 0.3, 0, 0, 1
//     ...
//     window size: 500, 500
//
// The first line names the format and its version; then one "name: values" line for
// each part of the state, in any order, with blank lines and # comments between. A
// name that is missing keeps its start-up value.
#pragma once

#include "scene_params.h"

#include <cstddef>
#include <string>

// The setup file of the working directory.
extern const char* const setupFileName;  // "VarnoltSetup.txt"

// The first line of every setup.
extern const char* const setupHeader;  // "tavrosk setup 1"

// What a file larger than this, or holding a longer line, is refused for.
constexpr std::size_t setupFileLimit = 64 * 1024;
constexpr std::size_t setupLineLimit = 4 * 1024;

// The whole state a setup holds. The light's position and spot direction are not in
// it: every frame computes them from the angles and the distance.
struct SetupStruct {
    MaterialStruct material;
    float lightAmbient[4];
    float lightDiffuse[4];
    float lightSpecular[4];
    float spotCutoff;
    float spotExponent;
    float attenuation[3];  // constant, linear, quadratic
    double lightTheta, lightPhi;
    float lightDistance;
    double spotTheta, spotPhi;
    float sceneAmbient[4];
    float backgroundColor[4];
    double cameraTheta, cameraPhi;
    float cameraDistance;
    GLenum shadeModel;
    int windowWidth, windowHeight;
};

// The viewer state as a setup, with the window size given (the toolkit knows it).
SetupStruct currentSetup(int windowWidth, int windowHeight);

// Makes a setup the viewer state. The window size is left to the caller, which
// alone can resize the window, and so is sending the state that OpenGL holds.
void applySetup(const SetupStruct& setup);

// The setup as the file holds it. Every value is printed with as few digits as
// read back to the same float or double.
std::string formatSetup(const SetupStruct& setup);

// Reads a setup from the bytes of a file called fileName: the values it names over
// those of base. True with the result in setup; false with setup untouched and the
// fault in message, one line: "fileName:line: reason" (or "fileName: reason" for a
// fault of the whole file).
bool parseSetup(const char* data, std::size_t size, const char* fileName,
                const SetupStruct& base, SetupStruct& setup, std::string& message);

// The same for a file on disk; a file that cannot be read gives
// "could not read fileName: reason".
bool readSetupFile(const char* fileName, const SetupStruct& base, SetupStruct& setup,
                   std::string& message);

// Saves the setup under fileName, whole or not at all: true once it is complete under
// that name; false with errno set, nothing left behind and an older file untouched.
bool writeSetupFile(const char* fileName, const SetupStruct& setup);

// The edge, in setup_file_gl.cpp: the toolkit's window and OpenGL's state.

// Remembers the state right after start-up, before any edit: what a name that a
// file leaves out keeps.
void keepStartupSetup();
const SetupStruct& startupSetup();

// Sends what of a setup OpenGL holds apart from the frame: the clear colour, the
// global ambient light and the shade model.
void sendSetupState();

// F5: the state and the window's size to setupFileName. A failure is one line on
// standard error, and the program goes on.
void saveSetup();

// F6: setupFileName read whole becomes the state and the window takes its size; a
// missing or faulty file is one line on standard error and changes nothing. Returns
// whether the setup was taken.
bool reloadSetup();
