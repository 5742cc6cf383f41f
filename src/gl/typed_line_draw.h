// The typed line drawn across the bottom of the window while it is open, over
// everything else and whether the readout is shown or not, in the readout's font.
#pragma once

// Draws the open line (and the note above it) over the frame in the back buffer, and
// leaves the OpenGL state as it found it. Nothing while the line is closed or the
// readout's font is not taken yet.
void drawTypedLine();
