// The ordered colour map that the difference view paints with: magma, dark for none,
// bright for much, perceptually uniform so that equal steps of difference look equal.
#pragma once

struct MapColour {
    unsigned char r, g, b;
};

// The map's colour at t, from 0 (none) to 1 (the most); t outside is taken as the
// nearer end.
MapColour colourMapAt(double t);
