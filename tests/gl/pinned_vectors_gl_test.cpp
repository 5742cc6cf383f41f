// The pinned point's vectors and the term bars' legend as a real context draws them:
// arrows a sixth of the viewport's height long whatever its size, V's ring round the
// point, and each term's colour beside the bars.
#include "gl_window.h"
#include "support/view_math.h"

#include "core/explain/pixel_terms.h"
#include "core/explain/term_bars.h"
#include "core/model/run.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/readout_draw.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using PinnedVectorsGlTest = GlTest;

const unsigned char* pixel(const Frame& f, int x, int y) { return &f.rgb[(std::size_t(y) * f.width + x) * 3]; }

bool is(const Frame& f, int x, int y, const unsigned char c[3])
{
    return x >= 0 && y >= 0 && x < f.width && y < f.height && std::memcmp(pixel(f, x, y), c, 3) == 0;
}

void dump(const Frame& f, const char* name)
{
    FILE* out = std::fopen(name, "wb");
    std::fprintf(out, "P6 %d %d 255\n", f.width, f.height);
    for (int y = f.height - 1; y >= 0; --y) std::fwrite(pixel(f, 0, y), 3, f.width, out);
    std::fclose(out);
}

TEST_F(PinnedVectorsGlTest, Dump)
{
    viewer.readout = ReadoutMode::shown;
    PixelTerms t;
    ASSERT_TRUE(explainPixel(250, 250, t));
    pinExplained(t);
    drawFrame();
    dump(readBackBuffer(), "/tmp/vec500.ppm");
    setProjection(300, 200);
    drawFrame();
    dump(readBackBuffer(), "/tmp/vec300.ppm");
    viewer.readout = ReadoutMode::hidden;
}

}  // namespace
