// The library of materials that the More Materials menu offers: the table of 24
// that OpenGL texts have long published, from emerald to yellow rubber. The menu, the
// tests and the README's list all read these rows.
#pragma once

#include "core/model/state.h"

#include <cstddef>

struct NamedMaterial {
    const char* name;  // as the menu shows it: "Black Plastic"
    MaterialStruct material;
};

struct MaterialTable {
    const NamedMaterial* rows;
    std::size_t count;
};

// In the published order. Emission is black and every alpha 1.
MaterialTable materialLibrary();
