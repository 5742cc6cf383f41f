// The settings report that F7 to F10 print on standard output.
#pragma once

#include <ostream>
#include <string>

// A float as a C++ stream prints it by default (six significant digits, trailing
// zeros dropped, exponent form only for very large or small magnitudes), but with an
// exponent of at least three digits: 2^-26 is "1.49012e-008".
std::string formatValue(float value);

// Each report: a heading that ends in a space, its lines, and one empty line.
void writeSceneAmbient(std::ostream& out);
void writeBackground(std::ostream& out);
void writeMaterial(std::ostream& out);
void writeLight(std::ostream& out);

// The same on standard output, flushed at once so that a report reaches a pipe or a
// file when its key is pressed.
void printSceneAmbient();
void printBackground();
void printMaterial();
void printLight();
