// Every test of the viewer's plain functions starts from the state after start-up.
#pragma once

#include "support/viewer_state.h"

#include <gtest/gtest.h>

inline const ViewerSnapshot& startupSnapshot = startupViewerState();

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override { restartViewer(); }
};

// One scalar of the viewer state, float or double, read as a double.
struct Scalar {
    const char* name;
    float* f;
    double* d;
    double get() const { return f ? *f : *d; }
    void set(double v) const
    {
        if (f)
            *f = static_cast<float>(v);
        else
            *d = v;
    }
};
