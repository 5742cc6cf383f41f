// One real GLUT window with the viewer's initial OpenGL state, shared by every test
// of the binary, and a few helpers to read back what OpenGL holds.
#pragma once

#include "support/viewer_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

// Restores the viewer state and the pieces of OpenGL state that tests change, and sets
// the window's viewport and projection to 500 by 500.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The state right after start-up, taken before any test ran.
const ViewerSnapshot& glStartupState();

// Pixels of the back buffer, RGB, rows from the bottom.
struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<double, 3> at(int x, int y) const;  // 0 to 1 a channel
};
Frame readBackBuffer();

// Compares one pixel with an expected colour within a tolerance per channel and
// says where and what otherwise.
::testing::AssertionResult probe(const Frame& frame, int x, int y,
                                 std::array<double, 3> expected, double tolerance);

// The cube's lesson: a spot of cutoff 10 whose axis meets the front cube's top face
// between the corners of the triangle under 115, 265 of the 500 by 500 window, which
// all lie outside the cone (OpenGL lit each with the ambient alone, 0.06, 0, 0), seen
// from an elevation of 40.
void narrowSpotOnTheCube();
