#include "core/explain/pixel_card.h"

#include "core/numbers/number_text.h"

namespace {

// A computed value as the account gives it: whole numbers as they are, the rest to
// four decimals.
std::string number(double v) { return decimalText(v, 4); }

}  // namespace

PixelCard pixelCard(const PixelTerms& t)
{
    PixelCard card;
    // Off the surface there is no equation to set beside OpenGL's colour.
    if (!t.onSurface) return card;
    for (int i = 0; i < 3; ++i) {
        card.openGL[i] = t.openGL[i];
        card.equation[i] = static_cast<float>(component(t.equation.clamped, i));
        card.openGLText += (i > 0 ? ", " : "") + number(t.openGL[i]);
        card.equationText += (i > 0 ? ", " : "") + number(component(t.equation.clamped, i));
    }
    const CauseInputs causes = causeInputs(t);
    card.difference =
        "difference " + number(largestDifference(t) * 255) + " / 255: " + differenceCause(causes);
    card.vertexCount = causes.vertexCount;
    for (int v = 0; v < card.vertexCount; ++v) {
        const LitFactors& f = causes.vertices[v];
        const std::string cells[cardFactorCount] = {number(f.nDotL), f.specularOn ? "on" : "off",
                                                    number(f.specularPower), number(f.spot), number(f.attenuation)};
        for (int k = 0; k < cardFactorCount; ++k) card.factors[v][k] = cells[k];
    }
    return card;
}
