#include "core/pixel_terms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

bool sameColour(const float* a, const float* b) { return std::memcmp(a, b, 4 * sizeof(float)) == 0; }

TEST(PixelTerms, EachTermPassKeepsItsOwnColourAlone)
{
    const MaterialStruct m = {{0.1f, 0.2f, 0.3f, 0.9f}, {0.4f, 0.5f, 0.6f, 0.8f}, {0.7f, 0.8f, 0.9f, 0.7f},
                              {0.25f, 0.5f, 0.75f, 0.6f}, 77};
    const float black[3][4] = {{0, 0, 0, 0.9f}, {0, 0, 0, 0.8f}, {0, 0, 0, 0.7f}};
    const float blackEmission[4] = {0, 0, 0, 0.6f};
    const struct {
        FramePass pass;
        const float* ambient;
        const float* diffuse;
        const float* specular;
        const float* emission;
    } cases[] = {
        {FramePass::emission, black[0], black[1], black[2], m.emission},
        {FramePass::ambient, m.ambient, black[1], black[2], blackEmission},
        {FramePass::diffuse, black[0], m.diffuse, black[2], blackEmission},
        {FramePass::specular, black[0], black[1], m.specular, blackEmission},
        {FramePass::picture, m.ambient, m.diffuse, m.specular, m.emission},
        {FramePass::surfaces, m.ambient, m.diffuse, m.specular, m.emission},
    };
    for (const auto& c : cases) {
        const MaterialStruct p = passMaterial(m, c.pass);
        const int pass = static_cast<int>(c.pass);
        EXPECT_TRUE(sameColour(p.ambient, c.ambient)) << pass;
        EXPECT_TRUE(sameColour(p.diffuse, c.diffuse)) << pass;
        EXPECT_TRUE(sameColour(p.specular, c.specular)) << pass;
        EXPECT_TRUE(sameColour(p.emission, c.emission)) << pass;
        EXPECT_EQ(p.shininess, 77) << pass;
    }
}

TEST(PixelTerms, EverySurfaceIsKnownByItsFlatColour)
{
    for (Surface s : {Surface::background, Surface::frontCopy, Surface::brassCopy, Surface::lightMarker}) {
        const SurfaceColour c = surfaceColour(s);
        const unsigned char rgb[3] = {c.r, c.g, c.b};
        EXPECT_EQ(surfaceFromColour(rgb), s) << surfaceName(s);
    }
    const unsigned char other[3] = {255, 255, 0};
    EXPECT_EQ(surfaceFromColour(other), Surface::background);
}

std::string text(const PixelTerms& terms)
{
    std::ostringstream out;
    writePixelTerms(out, terms);
    return out.str();
}

TEST(PixelTerms, TheReportNamesEveryTermAsOpenGLStoredIt)
{
    const PixelTerms front = {250, 250, Surface::frontCopy, {0, 0, 0}, {15, 0, 0}, {77, 0, 0}, {28, 21, 21},
                              {120, 21, 21}};
    EXPECT_EQ(text(front), "Colour Under Pointer \n"
                           "pixel: 250, 250\n"
                           "surface: front copy\n"
                           "emission: 0, 0, 0\n"
                           "ambient: 0.0588235, 0, 0\n"
                           "diffuse: 0.301961, 0, 0\n"
                           "specular: 0.109804, 0.0823529, 0.0823529\n"
                           "sum: 0.470588, 0.0823529, 0.0823529\n"
                           "on screen: 0.470588, 0.0823529, 0.0823529\n"
                           "\n");

    // OpenGL clamps the true sum; the terms' sum shows by how much it passed 1.
    const PixelTerms bright = {3, 499, Surface::lightMarker, {64, 64, 0}, {255, 255, 0}, {100, 100, 0},
                               {0, 0, 0}, {255, 255, 0}};
    EXPECT_EQ(text(bright), "Colour Under Pointer \n"
                            "pixel: 3, 499\n"
                            "surface: light marker\n"
                            "emission: 0.25098, 0.25098, 0\n"
                            "ambient: 1, 1, 0\n"
                            "diffuse: 0.392157, 0.392157, 0\n"
                            "specular: 0, 0, 0\n"
                            "sum: 1.64314, 1.64314, 0\n"
                            "on screen: 1, 1, 0\n"
                            "\n");

    const PixelTerms background = {0, 0, Surface::background, {}, {}, {}, {}, {25, 51, 255}};
    EXPECT_EQ(text(background), "Colour Under Pointer \n"
                                "pixel: 0, 0\n"
                                "surface: background\n"
                                "on screen: 0.0980392, 0.2, 1\n"
                                "\n");
}

}  // namespace
