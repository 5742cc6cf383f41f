// The lighting views' plain pictures on tiny scenes of the test's own, the colour map's
// ends and order, and the shape's nearest point where only the mesh covers a pixel.
#include "core/explain/colour_map.h"
#include "core/explain/pixel_lighting.h"

#include "unit/viewer_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

TEST(ColourMap, DarkForNoneBrightForMuchAndBrighterAllTheWay)
{
    const MapColour none = colourMapAt(0), most = colourMapAt(1);
    EXPECT_EQ(none.r, 0);
    EXPECT_EQ(none.g, 0);
    EXPECT_EQ(none.b, 4);
    EXPECT_EQ(most.r, 252);
    EXPECT_EQ(most.g, 253);
    EXPECT_EQ(most.b, 191);
    // Beyond the ends, the ends.
    EXPECT_EQ(colourMapAt(-0.5).b, 4);
    EXPECT_EQ(colourMapAt(7).b, 191);
    // Its middle, magma's purple-red.
    const MapColour middle = colourMapAt(0.5);
    EXPECT_EQ(middle.r, 183);
    EXPECT_EQ(middle.g, 55);
    EXPECT_EQ(middle.b, 121);
    // By the sum of its channels, never darker a step of 1/255 on, and brighter a
    // step of 1/16 on.
    int last = -1;
    for (int i = 0; i <= 255; ++i) {
        const MapColour c = colourMapAt(i / 255.0);
        EXPECT_GE(c.r + c.g + c.b, last) << i;
        last = c.r + c.g + c.b;
    }
    for (int i = 1; i <= 16; ++i) {
        const MapColour a = colourMapAt((i - 1) / 16.0), b = colourMapAt(i / 16.0);
        EXPECT_GT(b.r + b.g + b.b, a.r + a.g + a.b) << i;
    }
}

// A scene of four pixels in a row, 4 by 1, in a window of 4 by 1.
PixelScene row(std::vector<Surface> surfaces, std::vector<unsigned char> openGL)
{
    PixelScene s;
    s.windowWidth = 4;
    s.windowHeight = 1;
    s.left = s.bottom = 0;
    s.width = 4;
    s.height = 1;
    s.surfaces = surfaces;
    s.meshDistance.assign(4, 1);
    s.openGL = openGL;
    return s;
}

TEST(DifferencePicture, TheLargestChannelMagnifiedThroughTheMapMeasuredOverTheLitPixels)
{
    PixelScene scene = row({Surface::background, Surface::frontCube, Surface::brassCone, Surface::lightMarker},
                           {10, 10, 10, 100, 50, 50, 0, 0, 0, 9, 9, 9});
    // The background's and the marker's differences are no lit pixel's.
    const std::vector<unsigned char> equation = {200, 10, 10, 103, 45, 51, 0, 0, 2, 250, 9, 9};
    // The cone nearer than the cube: the outlines lie on the nearer side of each change
    // of surface, the cube's against the background and the cone's against the cube
    // and the marker.
    scene.meshDistance = {0, 2, 1, 0};
    LightingDifference measured;
    std::vector<unsigned char> picture;
    differencePicture(scene, equation, picture, measured);
    EXPECT_TRUE(measured.measured);
    EXPECT_EQ(measured.largest, 5);
    EXPECT_EQ(measured.x, 1);
    EXPECT_EQ(measured.y, 0);
    EXPECT_EQ(measured.surface, Surface::frontCube);
    EXPECT_DOUBLE_EQ(measured.mean, (5 + 2) / 2.0);
    // 190 and 241 fill the map; 5 x 8 = 40 of 255; 2 x 8 = 16 of 255; the outlined
    // two 0.35 of the way to a grey of 160.
    const MapColour forty = colourMapAt(40 / 255.0), sixteen = colourMapAt(16 / 255.0);
    const auto outlined = [](unsigned char c) { return static_cast<unsigned char>(std::lround(c + (160 - c) * 0.35)); };
    const std::vector<unsigned char> expected = {252, 253, 191, outlined(forty.r), outlined(forty.g), outlined(forty.b),
                                                 outlined(sixteen.r), outlined(sixteen.g), outlined(sixteen.b),
                                                 252, 253, 191};
    EXPECT_EQ(picture, expected);
}

// One surface along a row of eight pixels, none differing: where the mesh's distance
// jumps (the torus in front of itself) the outline runs on the nearer side, as wide as
// asked; where it changes evenly on screen (a plane seen at a slant: the reciprocal of
// the distance steps evenly) there is none, however fast it changes.
TEST(DifferencePicture, OutlinesWhereTheDepthJumps)
{
    const struct {
        const char* what;
        double near[8];  // the reciprocal of the distance
        int width;
        std::vector<int> outlined;
    } cases[] = {
        {"a jump from the fourth to the fifth", {0.5, 0.49, 0.48, 0.47, 0.40, 0.39, 0.38, 0.37}, 1, {3}},
        {"the same, two pixels wide", {0.5, 0.49, 0.48, 0.47, 0.40, 0.39, 0.38, 0.37}, 2, {2, 3}},
        {"a jump the other way", {0.37, 0.38, 0.39, 0.40, 0.47, 0.48, 0.49, 0.5}, 1, {4}},
        {"a slanted plane", {0.5, 0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelScene scene;
        scene.windowWidth = scene.width = 8;
        scene.windowHeight = scene.height = 1;
        scene.left = scene.bottom = 0;
        scene.surfaces.assign(8, Surface::frontTorus);
        scene.meshDistance.clear();
        for (double n : c.near) scene.meshDistance.push_back(static_cast<float>(1 / n));
        scene.openGL.assign(24, 40);
        scene.outlineWidth = c.width;
        LightingDifference measured;
        std::vector<unsigned char> picture;
        differencePicture(scene, scene.openGL, picture, measured);
        EXPECT_EQ(measured.largest, 0);
        EXPECT_EQ(measured.mean, 0);
        for (int i = 0; i < 8; ++i) {
            const bool outline = std::find(c.outlined.begin(), c.outlined.end(), i) != c.outlined.end();
            // None is magma's (0, 0, 4); outlined, 0.35 of the way to 160.
            const unsigned char expected[3] = {static_cast<unsigned char>(outline ? 56 : 0),
                                               static_cast<unsigned char>(outline ? 56 : 0),
                                               static_cast<unsigned char>(outline ? 59 : 4)};
            EXPECT_TRUE(std::equal(expected, expected + 3, &picture[i * 3])) << "pixel " << i;
        }
    }
}

TEST(DifferencePicture, NoLitPixelIsNoDifference)
{
    const PixelScene scene = row({Surface::background, Surface::background, Surface::lightMarker, Surface::background},
                                 std::vector<unsigned char>(12, 7));
    LightingDifference measured;
    std::vector<unsigned char> picture;
    differencePicture(scene, std::vector<unsigned char>(12, 9), picture, measured);
    EXPECT_EQ(measured.largest, 0);
    EXPECT_EQ(measured.mean, 0);
    EXPECT_EQ(measured.surface, Surface::background);
}

TEST(SplitPicture, OpenGLsLeftOfTheMiddleColumnTheEquationsRightAndALineBetween)
{
    const PixelScene scene = row({Surface::frontCube, Surface::frontCube, Surface::frontCube, Surface::frontCube},
                                 {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4});
    const std::vector<unsigned char> equation = {11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14};
    const std::vector<unsigned char> expected = {1, 1, 1, 2, 2, 2, 255, 255, 255, 14, 14, 14};
    std::vector<unsigned char> picture;
    splitPicture(scene, equation, picture);
    EXPECT_EQ(picture, expected);
    // At the overlay's scale 3 the line is three columns about the middle one, 2; at 2,
    // the middle and the one right of it.
    PixelScene wide = scene;
    wide.splitLineWidth = 3;
    splitPicture(wide, equation, picture);
    EXPECT_EQ(picture, (std::vector<unsigned char>{1, 1, 1, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
    wide.splitLineWidth = 2;
    splitPicture(wide, equation, picture);
    EXPECT_EQ(picture, (std::vector<unsigned char>{1, 1, 1, 2, 2, 2, 255, 255, 255, 255, 255, 255}));
}

// Each picture as wide as its half less the gap (a 250th of the window's width, at
// least 1), as high as the window's aspect makes it, to the nearest pixel, flush with
// the window's side edge and centred from top to bottom.
TEST(SideBySide, EachPictureFillsItsHalfAtTheWindowsAspect)
{
    const struct {
        int width, height;
        PictureBox left, right;
    } cases[] = {
        // Gap 2: (500 - 2) / 2 = 249 square, (500 - 249) / 2 = 125 up.
        {500, 500, {0, 125, 249, 249}, {251, 125, 249, 249}},
        // Gap 5: 637 wide, 637 x 720 / 1280 = 358.3 high, 181 up.
        {1280, 720, {0, 181, 637, 358}, {643, 181, 637, 358}},
        // Gap 7: 956 wide, 956 x 1080 / 1920 = 537.75 high.
        {1920, 1080, {0, 271, 956, 538}, {964, 271, 956, 538}},
        // Gap 2 and the odd column: 249 wide, 249 x 300 / 501 = 149.1 high.
        {501, 300, {0, 75, 249, 149}, {252, 75, 249, 149}},
        // A tall window: bands far larger than the pictures.
        {100, 400, {0, 102, 49, 196}, {51, 102, 49, 196}},
        // The smallest windows: a pixel each, and none.
        {3, 3, {0, 1, 1, 1}, {2, 1, 1, 1}},
        {2, 1, {0, 0, 0, 0}, {2, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        for (const auto& [half, expected] :
             {std::pair{SideBySideHalf::left, c.left}, std::pair{SideBySideHalf::right, c.right}}) {
            const PictureBox b = sideBySideBox(half, c.width, c.height);
            EXPECT_EQ(b.left, expected.left);
            EXPECT_EQ(b.bottom, expected.bottom);
            EXPECT_EQ(b.width, expected.width);
            EXPECT_EQ(b.height, expected.height);
        }
    }
}

// F3's name of the view at pixels (from the upper left) of the window of 500 by 500,
// whose pictures are rows 125 to 373 from the bottom, 126 to 374 from the top: either
// picture's edges, the gap's two columns and the bands' edge rows.
TEST(SideBySide, F3NamesThePictureUnderThePixel)
{
    const char* const left = "side by side, left half: lit at the vertices (OpenGL)";
    const char* const right = "side by side, right half: lit at every pixel (the equation)";
    const char* const outside = "side by side, outside both pictures";
    const struct {
        int x, y;
        const char* name;
    } cases[] = {
        {0, 250, left},     {248, 250, left},     {249, 250, outside}, {250, 250, outside},
        {251, 250, right},  {499, 250, right},    {100, 125, outside}, {100, 126, left},
        {100, 374, left},   {100, 375, outside},  {400, 0, outside},   {400, 374, right},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(lightingViewName(LightingView::sideBySide, c.x, c.y, 500, 500), c.name)
            << c.x << ", " << c.y;
    // The other views as before, whatever the row.
    EXPECT_STREQ(lightingViewName(LightingView::split, 100, 0, 500, 500),
                 "split, left half: lit at the vertices (OpenGL)");
    EXPECT_STREQ(lightingViewName(LightingView::pixels, 249, 20, 500, 500), "lit at every pixel (the equation)");
}

using PixelSurfacePoint = ViewerTest;

TEST_F(PixelSurfacePoint, WhereOnlyTheMeshCoversThePixelTheShapesNearestPoint)
{
    // The window's centre looks at the front sphere; a pixel just beside its outline
    // misses the true sphere, and the mesh there (a little further out, as a mesh
    // drawn beyond the outline would be) comes back onto it along the radius.
    const int size = 500;
    const double eye = viewer.cameraDistance;
    // The sphere (radius 0.4) spans about atan(0.4 / 4) of the 25-degree half view.
    const int beside = static_cast<int>(size / 2 + (size / 2) * std::tan(std::asin(0.4 / eye)) /
                                                       std::tan(25 * degreesToRadians)) + 2;
    Vector origin, direction;
    pixelRay(viewer, beside, size / 2, size, size, origin, direction);
    ASSERT_FALSE(surfaceUnderRay(viewer, Surface::frontSphere, origin, direction).hit);
    const SurfaceHit hit = pixelSurfacePoint(viewer, Surface::frontSphere, beside, size / 2, size, size, eye);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(length(hit.point), 0.4, 1e-9);
    const Vector radial = normalized(hit.point);
    EXPECT_NEAR(dot(hit.normal, radial), 1, 1e-9);
    // Where the ray passes: the point nearest the mesh's, not some other side.
    Vector forward = normalized(-origin);
    const Vector mesh = origin + (eye / dot(direction, forward)) * direction;
    EXPECT_NEAR(length(hit.point - mesh), length(mesh) - 0.4, 1e-9);
}

TEST_F(PixelSurfacePoint, WhereTheRayMeetsTheShapeItsOwnPointWhateverTheMesh)
{
    const SurfaceHit hit = pixelSurfacePoint(viewer, Surface::frontSphere, 250, 250, 500, 500, 99);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(length(hit.point), 0.4, 1e-9);
    // The near side, facing the eye.
    float eye[3];
    eyePosition(viewer, eye);
    EXPECT_GT(dot(hit.point, fromFloats(eye)), 0);
}

}  // namespace
