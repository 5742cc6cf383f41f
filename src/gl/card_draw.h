// F3's card drawn over the frame near the pinned point, while the readout is shown
// and the full account is not asked for.
#pragma once

#include "core/text/card_layout.h"

// The card's box and text size in the viewport as it is now, clear of the pinned
// point, its vectors and the readout's boxes as the frame draws them; an empty box
// while no card is shown (nothing pinned or no account of the pin yet, the readout
// hidden or no font yet, the full account asked for, or no place for it).
CardLayout pixelCardLayout();

// Draws the card there, from a texture sent again only when the card's image changes;
// leaves the OpenGL state as it found it.
void drawPixelCard();
