#include "core/explain/vertex_marks.h"

#include "core/numbers/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// What a vertex's label shows under one rule.
using MarkedFactor = std::string (*)(const LitFactors& f, const LitVertex& v);

std::string spot(const LitFactors& f, const LitVertex&) { return "spot " + markedFactorText(f.spot); }
std::string nDotL(const LitFactors& f, const LitVertex&) { return "N.L " + markedFactorText(f.nDotL); }
std::string specularPower(const LitFactors& f, const LitVertex&)
{
    return "(N.H)^s " + markedFactorText(f.specularPower);
}

// OpenGL's sum of the terms it lit the vertex with, in the channel that passes 1 most.
std::string clampedSum(const LitFactors&, const LitVertex& v)
{
    double most = 0;
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (const float* term : v.terms) sum += term[c];
        most = std::max(most, sum);
    }
    return markedFactorText(most) + (most > 1 ? " clamped" : "");
}

struct RuleFactor {
    CauseRule rule;
    MarkedFactor factor;
};

// A rule's row here names what its sentence turns on; a rule without one shows the
// smooth change's factor.
const RuleFactor ruleFactors[] = {
    {CauseRule::litBehindTheLight, spot},       {CauseRule::spotHoldsPointOnly, spot},
    {CauseRule::spotMissesSomeVertices, spot},  {CauseRule::spotMissesPoint, spot},
    {CauseRule::straddles, nDotL},              {CauseRule::highlightPeaks, specularPower},
    {CauseRule::diffusePeaks, nDotL},           {CauseRule::clamped, clampedSum},
};

bool inside(const LabelBox& b, const int viewport[4])
{
    return b.x >= viewport[0] && b.y >= viewport[1] && b.x + b.width <= viewport[0] + viewport[2] &&
           b.y + b.height <= viewport[1] + viewport[3];
}

}  // namespace

std::string markedFactorText(double value)
{
    std::string text = briefText(value, 2);
    for (int places = 3; text == "0" && value != 0 && places <= 6; ++places) text = briefText(value, places);
    return text;
}

void vertexMarkLabels(const PixelTerms& t, std::string labels[3])
{
    const CauseInputs in = causeInputs(t);
    const CauseRule rule = differenceRule(in);
    MarkedFactor factor = in.point.specular > 0 ? specularPower : nDotL;
    for (const RuleFactor& r : ruleFactors)
        if (r.rule == rule) factor = r.factor;
    for (int v = 0; v < 3; ++v)
        labels[v] = v < in.vertexCount ? std::to_string(v + 1) + ": " + factor(in.vertices[v], t.vertices[v]) : "";
}

void keepVertexMarks(const PixelTerms& t, PinnedTriangle& triangle)
{
    for (int v = 0; v < 3; ++v) std::copy(t.vertices[v].picture, t.vertices[v].picture + 3, triangle.colours[v]);
    std::string labels[3];
    vertexMarkLabels(t, labels);
    for (int v = 0; v < 3; ++v) std::snprintf(triangle.labels[v], markLabelSize, "%s", labels[v].c_str());
}

VertexMarksShape layOutVertexMarks(const ScreenPoint corners[3], const int labelWidth[3], const int labelHeight[3],
                                   double scale, const int viewport[4], const std::vector<LabelBox>& covered)
{
    VertexMarksShape shape;
    shape.discRadius = markDiscRadius * scale;
    shape.ringWidth = markRingWidth * scale;
    const double outer = shape.discRadius + 2 * shape.ringWidth, gap = markLabelGap * scale;
    const ScreenPoint middle = {(corners[0].x + corners[1].x + corners[2].x) / 3,
                                (corners[0].y + corners[1].y + corners[2].y) / 3};
    LabelBox discs[3];
    for (int v = 0; v < 3; ++v) discs[v] = {corners[v].x - outer, corners[v].y - outer, 2 * outer, 2 * outer};
    for (int v = 0; v < 3; ++v) {
        double ox = corners[v].x - middle.x, oy = corners[v].y - middle.y;
        const double n = std::hypot(ox, oy);
        if (n > 0) {
            ox /= n;
            oy /= n;
        } else {
            ox = 1;
            oy = 0;
        }
        const double w = labelWidth[v], h = labelHeight[v];
        double best = 0;
        // Places round the disc in sixteen directions, each the label's nearest side a
        // gap beyond the rings, or a label's height or two further: the one that covers
        // least, nearest the disc and the way out of the triangle. A label off the window
        // cannot be read, and one over another neither.
        bool placed = false;
        for (int step = 0; step < 3; ++step)
            for (int k = 0; k < 16; ++k) {
                const double a = k * M_PI / 8, dx = std::cos(a), dy = std::sin(a);
                const double reach = std::fabs(dx) * w / 2 + std::fabs(dy) * h / 2;
                const double out = outer + gap + reach + step * h;
                const LabelBox box = {std::round(corners[v].x + out * dx - w / 2),
                                      std::round(corners[v].y + out * dy - h / 2), w, h};
                double cost = 1 - (dx * ox + dy * oy) + step;
                for (int u = 0; u < v; ++u) cost += labelsOverlap(box, shape.labels[u]) ? 1000 : 0;
                cost += inside(box, viewport) ? 0 : 500;
                for (const LabelBox& d : discs) cost += labelsOverlap(box, d) ? 100 : 0;
                for (const LabelBox& c : covered) cost += labelsOverlap(box, c) ? 100 : 0;
                if (!placed || cost < best) {
                    best = cost;
                    shape.labels[v] = box;
                    placed = true;
                }
            }
    }
    return shape;
}
