#include "core/text/report.h"

#include "core/model/state.h"
#include "core/numbers/number_text.h"

#include <cstdio>
#include <iostream>

namespace {

// A line: its label, then the values separated by ", ".
void writeLine(std::ostream& out, const char* label, const float* values, int count)
{
    out << label;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out << ", ";
        out << formatValue(values[i]);
    }
    out << '\n';
}

// A report that failed (a full disk, a pipe without a reader) leaves the stream in
// its error state, in which it writes nothing more; each report starts afresh, so
// that output comes back when the disk or the reader does.
void flushed(void (*write)(std::ostream&))
{
    std::cout.clear();
    write(std::cout);
    std::cout.flush();
}

}  // namespace

void writeSceneAmbient(std::ostream& out)
{
    out << "Scene Ambient Color \n";
    writeLine(out, "Scene Ambient Color: ", viewer.sceneAmbient, 4);
    out << '\n';
}

void writeBackground(std::ostream& out)
{
    out << "Background Color \n";
    writeLine(out, "Background Color: ", viewer.backgroundColor, 4);
    out << '\n';
}

void writeMaterial(std::ostream& out)
{
    const MaterialStruct& m = viewer.currentMaterial;
    out << "Materials Structure \n";
    writeLine(out, "ambient: ", m.ambient, 4);
    writeLine(out, "diffuse: ", m.diffuse, 4);
    writeLine(out, "specular: ", m.specular, 4);
    writeLine(out, "emission: ", m.emission, 4);
    writeLine(out, "shininess: ", &m.shininess, 1);
    out << '\n';
}

// The position and direction come from the angles, as the frame places the light.
void writeLight(std::ostream& out)
{
    const LightStruct l = placedLight(viewer);
    const float attenuation[3] = {l.constantAttenuation, l.linearAttenuation,
                                  l.quadraticAttenuation};
    out << "Light Structure \n";
    writeLine(out, "ambient: ", l.ambient, 4);
    writeLine(out, "diffuse: ", l.diffuse, 4);
    writeLine(out, "specular: ", l.specular, 4);
    writeLine(out, "spot cutoff: ", &l.spotCutoff, 1);
    writeLine(out, "spot exponent: ", &l.spotExponent, 1);
    writeLine(out, "spot attenuation: ", attenuation, 3);
    writeLine(out, "position: ", l.position, 4);
    writeLine(out, "direction: ", l.spotDirection, 3);
    out << '\n';
}

void printSceneAmbient() { flushed(writeSceneAmbient); }
void printBackground() { flushed(writeBackground); }
void printMaterial() { flushed(writeMaterial); }
void printLight() { flushed(writeLight); }
