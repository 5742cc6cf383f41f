#include "core/explain/mesh_normals.h"

#include <algorithm>
#include <cmath>

namespace {

// How many steps of a row or between rows are measured: enough for a median that a
// few foreshortened ones do not sway, few enough for every frame.
constexpr int samplesPerRow = 8, rowPairsPerPatch = 64;

double median(std::vector<double>& values)
{
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The step on screen from one vertex to another, or -1 where either is off screen.
double step(const ScreenNormal& a, const ScreenNormal& b)
{
    if (!a.onScreen || !b.onScreen) return -1;
    return std::max(std::hypot(b.x - a.x, b.y - a.y), std::hypot(b.tipX - a.tipX, b.tipY - a.tipY));
}

// Every how many, for steps of this median: all where there is none to measure.
int stride(double median, double apart, int count)
{
    if (median <= 0) return count;
    return std::max(1, static_cast<int>(std::min<double>(count, std::floor(apart / median))));
}

// Up to samplesPerRow of the row's steps on screen, spread along it.
void stepsAlong(const MeshRow& row, const std::function<ScreenNormal(unsigned)>& onScreen, std::vector<double>& steps)
{
    const int samples = std::min(samplesPerRow, row.count - 1);
    for (int k = 0; k < samples; ++k) {
        const unsigned i = row.first + static_cast<unsigned>(k * (row.count - 1) / samples);
        const double d = step(onScreen(i), onScreen(i + 1));
        if (d >= 0) steps.push_back(d);
    }
}

}  // namespace

std::vector<MeshRow> meshRows(const Shape& s)
{
    std::vector<MeshRow> rows;
    unsigned next = 0;
    const auto add = [&](int count, int patch) {
        rows.push_back({next, count, patch});
        next += static_cast<unsigned>(count);
    };
    switch (s.kind) {
    case ShapeKind::sphere:
        add(1, 0);
        for (int i = 1; i < s.stacks; ++i) add(s.slices, 0);
        add(1, 0);
        break;
    case ShapeKind::torus:
        for (int j = 0; j < s.stacks; ++j) add(s.slices, 0);
        break;
    case ShapeKind::cone:
        add(1, 0);
        add(s.slices, 0);
        for (int i = 0; i <= s.stacks; ++i) add(s.slices, 1);
        break;
    case ShapeKind::cube:
    case ShapeKind::square:
        for (int face = 0; face < (s.kind == ShapeKind::cube ? 6 : 1); ++face)
            for (int v = 0; v <= s.slices; ++v) add(s.slices + 1, face);
        break;
    }
    return rows;
}

NormalSample sampleNormals(const std::vector<MeshRow>& rows, const std::function<ScreenNormal(unsigned)>& onScreen,
                           double apart)
{
    NormalSample sample;
    std::vector<double> all, steps;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        while (end < rows.size() && rows[end].patch == rows[first].patch) ++end;
        // The steps between neighbouring rows, at matching places along them.
        steps.clear();
        const std::size_t pairs = end - first - 1;
        const std::size_t pairStep = std::max<std::size_t>(1, pairs / rowPairsPerPatch);
        for (std::size_t r = first; r + 1 < end; r += pairStep) {
            const MeshRow &a = rows[r], &b = rows[r + 1];
            const int samples = std::min(samplesPerRow, std::max(a.count, b.count));
            for (int k = 0; k < samples; ++k) {
                const int i = k * a.count / samples, j = k * b.count / samples;
                const double d = step(onScreen(a.first + i), onScreen(b.first + j));
                if (d >= 0) steps.push_back(d);
            }
        }
        all.insert(all.end(), steps.begin(), steps.end());
        const int rowStride = stride(median(steps), apart, static_cast<int>(end - first));
        // A patch whose vertices lie far apart, along its rows and between them, shows
        // every one, also where a few of them crowd (the sphere's rings next to its
        // poles); a finer one every k-th row, and along each row every k-th vertex for
        // that row's own steps.
        steps.clear();
        for (std::size_t r = first; r < end; r += pairStep) stepsAlong(rows[r], onScreen, steps);
        all.insert(all.end(), steps.begin(), steps.end());
        const bool coarse = rowStride == 1 && stride(median(steps), apart, 2) == 1;
        for (std::size_t r = first; r < end; r += coarse ? 1 : rowStride) {
            const MeshRow& row = rows[r];
            int along = 1;
            if (!coarse) {
                steps.clear();
                stepsAlong(row, onScreen, steps);
                along = stride(median(steps), apart, row.count);
            }
            for (int i = 0; i < row.count; i += along) sample.vertices.push_back(row.first + i);
        }
        first = end;
    }
    sample.spacing = median(all);
    return sample;
}
