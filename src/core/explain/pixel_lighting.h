// The lighting views' pictures, computed from what one frame read back: the surface
// under each pixel (the surfaces pass), how far away the mesh is there (the depth
// buffer) and OpenGL's picture. The equation's picture lights each pixel of a surface
// by the lighting equation at the true point and normal there, with the code that F3
// prints; the difference and the split are made of the two pictures.
#pragma once

#include "core/explain/lighting_equation.h"
#include "core/explain/pixel_terms.h"
#include "core/model/run.h"

#include <vector>

// One frame's pixels in a rectangle of the window, rows from the bottom as OpenGL
// reads them.
struct PixelScene {
    int windowWidth, windowHeight;
    int left, bottom, width, height;  // the rectangle, in pixels from the window's lower left
    std::vector<Surface> surfaces;
    // The mesh's distance along the view axis (OpenGL's clip w) at each pixel.
    std::vector<float> meshDistance;
    std::vector<unsigned char> openGL;  // RGB
    int splitLineWidth = 1;             // the split's line, in columns: the overlay's scale
    // How wide the difference picture draws the solids' outlines, in pixels: half the
    // overlay's scale, and at least one.
    int outlineWidth = 1;
};

// The surfaces that the equation lights at every pixel: the marker keeps OpenGL's
// look, as the background does.
bool litByEquation(Surface s);

// The true surface where the ray meets it; F3 and the pictures both take it here.
SurfaceHit surfaceUnderRay(const ViewerState& state, Surface s, Vector origin, Vector direction);

// The true point and normal of the surface under pixel (x, y) (from the upper left):
// where the pixel's ray meets the true shape or, where only the mesh covers the pixel,
// the shape's point nearest to the mesh's there, meshDistance along the view axis.
SurfaceHit pixelSurfacePoint(const ViewerState& state, Surface s, int x, int y, int windowWidth,
                             int windowHeight, double meshDistance);
// The same through a camera, a shape and a placement taken once for many pixels.
SurfaceHit pixelSurfacePoint(const PixelCamera& camera, const Shape& shape, const Pose& pose, int x, int y,
                             double meshDistance);

// A colour of the equation as the screen keeps it, in steps of 1/255.
void equationOnScreen(const LightingResult& r, unsigned char rgb[3]);

// The equation's picture: OpenGL's where no lit surface is, and from column
// firstColumn on (window pixels from the left) each lit pixel the equation's colour.
void equationPicture(const ViewerState& state, const PixelScene& scene, std::vector<unsigned char>& picture,
                     int firstColumn = 0);

// How far apart two colours are: the largest of the three channels' differences, in
// steps of 1/255.
int colourDifference(const unsigned char a[3], const unsigned char b[3]);

// The difference view's magnification: a difference of 32/255 or more is the map's
// brightest colour.
constexpr int differenceMagnification = 8;
constexpr unsigned char outlineGrey = 160;
constexpr double outlineShare = 0.35;

// The difference picture: each pixel's difference of OpenGL's colour from the
// equation's, magnified and through the colour map, with the solids' outlines drawn
// faintly over it (a share of a grey), so that a solid shows where the difference is
// none; and where the difference is largest (the first such pixel from the top left)
// and its mean over the lit pixels, which the outlines do not change.
void differencePicture(const PixelScene& scene, const std::vector<unsigned char>& equation,
                       std::vector<unsigned char>& picture, LightingDifference& measured);

// The split picture: OpenGL's left of the window's middle column, the equation's right
// of it, and a line between, the scene's splitLineWidth columns centred on the middle
// one (the extra column of an even width right of it).
void splitPicture(const PixelScene& scene, const std::vector<unsigned char>& equation,
                  std::vector<unsigned char>& picture);
constexpr unsigned char splitLine[3] = {255, 255, 255};
// The window column of the split's line.
int splitColumn(int windowWidth);

// The side-by-side view's two pictures: OpenGL's in the window's left half, the
// equation's in its right, each the camera's whole picture at the window's aspect (to
// the pixel), as wide as the half, flush with the window's side and centred from top
// to bottom, with a gap of a 250th of the window's width (at least a pixel) or one more
// between them. Boxes in window pixels from the lower left.
enum class SideBySideHalf { outside, left, right };
struct PictureBox {
    int left, bottom, width, height;
};
PictureBox sideBySideBox(SideBySideHalf half, int windowWidth, int windowHeight);
// The picture that holds the window's pixel (x, row), rows from the bottom: outside
// over the gap and the bands above and below the pictures.
SideBySideHalf sideBySideHalfAt(int x, int row, int windowWidth, int windowHeight);

// The view's picture of the scene, the equation's picture that it was made from, and
// where it is the difference view, the difference's measure: the equation's picture,
// or the difference or the split made in `picture`, each the caller's to keep between
// frames. The side-by-side view's pictures are drawn as the vertices and the pixels
// view, each in its box.
const std::vector<unsigned char>& lightingViewPicture(const ViewerState& state, const PixelScene& scene,
                                                      std::vector<unsigned char>& equation,
                                                      std::vector<unsigned char>& picture, LightingDifference& measured);

// The view as F3 names it, over the window's pixel (x, y) from the upper left: the
// split's half under the pointer, or the side-by-side view's picture.
const char* lightingViewName(LightingView view, int x, int y, int windowWidth, int windowHeight);

// What a view shows at the window's pixel (x, y) from the upper left over a surface:
// OpenGL's own colour in OpenGL's view, in its picture side by side, and wherever the
// equation does not light the surface.
enum class ViewPixel { openGL, equation, difference, splitLine };
ViewPixel viewPixel(LightingView view, Surface s, int x, int y, int windowWidth, int windowHeight);
