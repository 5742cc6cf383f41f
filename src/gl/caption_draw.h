// The state's caption drawn across the top of the picture, in the readout's font at
// the overlay's scale, in the window and in every picture saved from it.
#pragma once

// Draws the caption over the frame in the back buffer, centred at the top of the
// window's viewport in a box of the readout's colours, and leaves the OpenGL state as
// it found it. Nothing while there is no caption or the readout's font is not taken
// yet.
void drawCaption();
