// F11: a readout over the picture of what the last input changed, with its value and
// its limits, and below it the material, the light and the camera in brief, and the
// light model once it differs from the start-up one: its text.
#pragma once

#include "core/model/parameters.h"

#include <cstddef>
#include <string>
#include <vector>

// The readout's text, a line a string: first the last change ("Spot Cutoff 100 (1 to
// 180), drawn as 180"; a drag names both camera angles; a typed line its row's
// values, "Material Diffuse 0.2, 0.4, 1, 1 (0 to 1)"; "Pinned front sphere at 0,
// 0.4000, 0"; "Readout shown"; "Undone: Spot Cutoff 178 to 180"; "Undone: Nothing
// pinned"; "Saved VarnoltTGA.tga (500 x 500)"), then the settings, where a tab parts a
// line's label (material, light, camera, scene) from its values. Values print as the
// reports print them, in six digits, and in full only where six digits would be drawn
// otherwise (a setup file holds them in full); the settings round colours and
// distances to two decimals, so that every line stays short whatever the values. The
// compact readout is the headline alone.
std::vector<std::string> readoutLines();

// A value that the readout shows and a drag steps (draggableValue): its line, where it
// starts in the line's text and how many characters it takes, and its row and part. A
// colour's three numbers are three values; the headline's value is one where it names
// one, and the camera's or the light's two angles where it names a drag of them.
struct ReadoutValue {
    std::size_t line, begin, length;
    ParameterId id;
    int part;
};

// The readout's lines, as readoutLines gives them, with the values in them.
struct ReadoutText {
    std::vector<std::string> lines;
    std::vector<ReadoutValue> values;
};
ReadoutText readoutText();
