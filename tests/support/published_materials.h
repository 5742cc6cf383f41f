// The published table of 24 materials as tests/data/materials.tsv holds it, read with
// no help from the program, so that a fault in the program's copy of any number
// shows against it.
#pragma once

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct PublishedMaterial {
    std::string name;  // as the table writes it: "black plastic"
    float ambient[3], diffuse[3], specular[3];
    float shininessFraction;  // of 128
};

// The rows in the table's order; empty when the file cannot be read.
inline std::vector<PublishedMaterial> readPublishedMaterials(const char* path)
{
    std::vector<PublishedMaterial> rows;
    std::ifstream in(path);
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {  // the column names
            header = false;
            continue;
        }
        std::istringstream fields(line);
        PublishedMaterial m;
        std::getline(fields, m.name, '\t');
        float* values[] = {&m.ambient[0],  &m.ambient[1],  &m.ambient[2],  &m.diffuse[0],
                           &m.diffuse[1],  &m.diffuse[2],  &m.specular[0], &m.specular[1],
                           &m.specular[2], &m.shininessFraction};
        for (float* v : values) {
            std::string field;
            std::getline(fields, field, '\t');
            *v = std::strtof(field.c_str(), nullptr);
        }
        rows.push_back(m);
    }
    return rows;
}

// "black plastic" as a menu entry names it: "Black Plastic".
inline std::string titleCase(std::string name)
{
    bool wordStart = true;
    for (char& c : name) {
        if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return name;
}
