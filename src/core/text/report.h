// The settings report that F7 to F10 print on standard output.
#pragma once

#include <ostream>
#include <string>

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
