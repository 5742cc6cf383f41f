// What F7 to F10 print right after start-up, for the end-to-end tests and the
// storm's driver.
#pragma once

#include <string>
#include <vector>

// Holds the expected reports line by line, heading first, for comparison as whole vectors, so even
// a heading's trailing space counts.
const std::vector<std::string> initialSceneAmbientReport = {
    "Scene Ambient Color ", "Scene Ambient Color: 0.2, 0.2, 0.2, 1"};
const std::vector<std::string> initialBackgroundReport = {"Background Color ",
                                                          "Background Color: 0, 0, 0, 1"};
const std::vector<std::string> initialMaterialReport = {
    "Materials Structure ",        "ambient: 0.3, 0, 0, 1",       "diffuse: 0.6, 0, 0, 1",
    "specular: 0.8, 0.6, 0.6, 1", "emission: 0, 0, 0, 1",        "shininess: 32"};
// Order matters: tests pick lines by index, 7 for the position and 8 for the direction. The
// position is 45, 45 degrees at distance 1 (0.5 is cos 45 squared), and the direction is its
// negative, towards the origin.
const std::vector<std::string> initialLightReport = {
    "Light Structure ",         "ambient: 0, 0, 0, 1",
    "diffuse: 1, 1, 1, 1",      "specular: 1, 1, 1, 1",
    "spot cutoff: 180",         "spot exponent: 0",
    "spot attenuation: 1, 0, 0", "position: 0.5, 0.707107, 0.5, 1",
    "direction: -0.5, -0.707107, -0.5"};
