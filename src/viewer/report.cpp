/*
 * Formats the scene's values as text for the reports. The write functions put a report on any
 * stream, with formatValue for each number, and the print functions run them on standard output
 * through flushed. They read the shared state and change none of it. The readout uses formatValue
 * too, so both show a value alike.
 */
#include "report.h"

#include "scene_params.h"

#include <cstdio>
#include <iostream>

// Up to six significant digits, so 0.2f gives "0.2". A residue of 1.49012e-08 becomes
// "1.49012e-008"; text without an exponent is returned as it is.
std::string formatValue(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    std::string s = text;
    // glibc writes at least two exponent digits; pad to three.
    const std::string::size_type e = s.find('e');
    if (e != std::string::npos) {
        const std::string::size_type digits = e + 2;  // after the sign
        while (s.size() - digits < 3) s.insert(digits, "0");
    }
    return s;
}

namespace {

void writeValues(std::ostream& out, const float* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0) out << ", ";
        out << formatValue(values[i]);
    }
    out << '\n';
}

// Flushing makes a report appear at once even when standard output is a buffered pipe or file.
void flushed(void (*write)(std::ostream&))
{
    write(std::cout);
    std::cout.flush();
}

}  // namespace

void writeSceneAmbient(std::ostream& out)
{
    out << "Scene Ambient Color \n" << "Scene Ambient Color: ";
    writeValues(out, sceneAmbient, 4);
    // writeValues has already ended its line, so this leaves a blank line after the report.
    out << '\n';
}

void writeBackground(std::ostream& out)
{
    out << "Background Color \n" << "Background Color: ";
    writeValues(out, backgroundColor, 4);
    out << '\n';
}

void writeMaterial(std::ostream& out)
{
    const MaterialStruct& m = currentMaterial;
    out << "Materials Structure \n";
    out << "ambient: ";
    writeValues(out, m.ambient, 4);
    out << "diffuse: ";
    writeValues(out, m.diffuse, 4);
    out << "specular: ";
    writeValues(out, m.specular, 4);
    out << "emission: ";
    writeValues(out, m.emission, 4);
    out << "shininess: ";
    // A single float is passed as an array of one.
    writeValues(out, &m.shininess, 1);
    out << '\n';
}

// The position and direction are those the last frame computed from the angles.
void writeLight(std::ostream& out)
{
    const LightStruct& l = light0;
    // Gathered into an array so that one call writes the three as a list.
    const float attenuation[3] = {l.constantAttenuation, l.linearAttenuation,
                                  l.quadraticAttenuation};
    out << "Light Structure \n";
    out << "ambient: ";
    writeValues(out, l.ambient, 4);
    out << "diffuse: ";
    writeValues(out, l.diffuse, 4);
    out << "specular: ";
    writeValues(out, l.specular, 4);
    out << "spot cutoff: ";
    // The stored cutoff: 120 is printed as 120 though OpenGL is sent 180.
    writeValues(out, &l.spotCutoff, 1);
    out << "spot exponent: ";
    writeValues(out, &l.spotExponent, 1);
    out << "spot attenuation: ";
    writeValues(out, attenuation, 3);
    out << "position: ";
    writeValues(out, l.position, 4);
    out << "direction: ";
    writeValues(out, l.spotDirection, 3);
    out << '\n';
}

void printSceneAmbient() { flushed(writeSceneAmbient); }
void printBackground() { flushed(writeBackground); }
void printMaterial() { flushed(writeMaterial); }
void printLight() { flushed(writeLight); }
