// The mesh at each detail through a real context: at the factor 1 the scene's lists
// draw exactly what the toolkit's own solids draw, pixel for pixel and vertex for
// vertex; the finer cube's faces are lit as the test's own arithmetic lights them; the
// floor stands under each copy in the copy's material, and F3 names it.
#include "gl_window.h"
#include "support/view_math.h"

#include "core/explain/pixel_terms.h"
#include "gl/explain_pixel.h"
#include "gl/frame.h"
#include "gl/lighting.h"
#include "gl/scene.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <functional>
#include <string>
#include <vector>

namespace {

using MeshGlTest = GlTest;

std::vector<GLfloat> feedbackOf(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(8 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint size = glRenderMode(GL_RENDER);
    EXPECT_GT(size, 0) << "the feedback buffer overflowed";
    buffer.resize(size > 0 ? size : 0);
    return buffer;
}

std::vector<unsigned char> pixelsOf(const std::function<void()>& draw)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    return readBackBuffer().rgb;
}

// The toolkit's solids with the scene's sizes, each alone, beside the scene's list of
// that solid, under the start-up camera and light, lit with the front material: the
// same pixels and the same vertices with the same colours, bit for bit. The marker is
// drawn anew every frame, beside the toolkit's cone of its sizes.
TEST_F(MeshGlTest, AtTheFactorOneTheScenesListsAreTheToolkitsSolids)
{
    drawFrame();  // the camera, the light and the projection as the frame leaves them
    applyMaterial(viewer.currentMaterial);
    const SceneLists& lists = sceneLists(viewer);
    const struct {
        const char* what;
        int part;
        std::function<void()> toolkit;
    } solids[] = {
        {"sphere", 0, [] { glutSolidSphere(0.4, 100, 100); }},
        {"torus", 1, [] { glutSolidTorus(0.1, 0.5, 100, 100); }},
        {"cube", 2, [] { glutSolidCube(0.5); }},
        {"cone", 3, [] { glutSolidCone(0.25, 0.75, 30, 30); }},
        {"marker", -1, [] { glutSolidCone(0.05, 0.2, 20, 1); }},
    };
    // The scene's placements, as the frame turns and moves each solid.
    const float moves[4][7] = {{0, 0, 0, 0, 0, 0, 1}, {0.75f, 0, -0.75f, 90, 0, 1, 0}, {0, 0, 1, 45, 0, 1, 0},
                               {-1, -0.25f, 0, -90, 1, 0, 0}};
    for (const auto& s : solids) {
        SCOPED_TRACE(s.what);
        const auto placed = [&](const std::function<void()>& draw) {
            return [&, draw] {
                glPushMatrix();
                if (s.part >= 0) {
                    const float* m = moves[s.part];
                    glTranslatef(m[0], m[1], m[2]);
                    glRotatef(m[3], m[4], m[5], m[6]);
                } else {
                    glTranslatef(0.5f, 0.2f, 1.5f);  // in view, in the light
                }
                draw();
                glPopMatrix();
            };
        };
        // The part's list moves and turns the solid itself.
        const std::function<void()> ours =
            s.part >= 0 ? std::function<void()>([&] {
                glPopMatrix();
                glPushMatrix();
                glCallList(lists.parts + s.part);
            })
                        : std::function<void()>([] { drawShape(markerShape); });
        // Compiled into a list, as the scene always kept them: a list joins a solid's
        // strips with triangles of no area of its own.
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        s.toolkit();
        glEndList();
        const std::function<void()> theirs = [&] {
            if (s.part >= 0)
                glCallList(list);
            else
                s.toolkit();
        };
        const auto glPixels = pixelsOf(placed(theirs)), ourPixels = pixelsOf(placed(ours));
        std::size_t differ = 0;
        for (std::size_t i = 0; i < glPixels.size(); ++i) differ += glPixels[i] != ourPixels[i];
        EXPECT_EQ(differ, 0u);
        int lit = 0;
        for (std::size_t i = 0; i < ourPixels.size(); ++i) lit += ourPixels[i] != 0;
        EXPECT_GT(lit, 300);
        const auto glVertices = feedbackOf(placed(theirs)), ourVertices = feedbackOf(placed(ours));
        glDeleteLists(list, 1);
        EXPECT_GT(glVertices.size(), 100u);
        EXPECT_TRUE(glVertices == ourVertices) << glVertices.size() << " values against " << ourVertices.size();
    }
}

// The light as the fixed-function pipeline lights a vertex, worked by hand: one
// positional spot light, attenuation 1, a local viewer, the front face.
Vec3 ownLighting(const MaterialStruct& m, const LightStruct& l, const float sceneAmbient[4], Vec3 p, Vec3 n, Vec3 eye)
{
    const Vec3 light = {l.position[0], l.position[1], l.position[2]};
    const Vec3 toLight = normalized(light - p), axis = normalized(Vec3{l.spotDirection[0], l.spotDirection[1], l.spotDirection[2]});
    const double cosAngle = -dot(toLight, axis);
    const double spot = cosAngle >= std::cos(l.spotCutoff * M_PI / 180) ? std::pow(cosAngle, l.spotExponent) : 0;
    const double nDotL = dot(n, toLight);
    const Vec3 h = normalized(toLight + normalized(eye - p));
    const double specular = nDotL > 0 ? std::pow(std::fmax(dot(n, h), 0), m.shininess) : 0;
    Vec3 c;
    for (int i = 0; i < 3; ++i)
        c[i] = std::fmin(1, m.emission[i] + m.ambient[i] * sceneAmbient[i] +
                                spot * (m.ambient[i] * l.ambient[i] + std::fmax(nDotL, 0) * m.diffuse[i] * l.diffuse[i] +
                                        specular * m.specular[i] * l.specular[i]));
    return c;
}

struct FedVertex {
    Vec3 world;
    Vec3 colour;
};

// The triangles that feedback mode returns, their vertices back in world coordinates.
std::vector<std::vector<FedVertex>> triangles(const std::vector<GLfloat>& buffer)
{
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<std::vector<FedVertex>> out;
    for (std::size_t i = 0; i < buffer.size();) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        const int count = token == GL_POLYGON_TOKEN ? static_cast<int>(buffer[i++])
                          : token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN ? 2 : 1;
        std::vector<FedVertex> t;
        for (int v = 0; v < count; ++v, i += 7) {
            FedVertex f;
            gluUnProject(buffer[i], buffer[i + 1], buffer[i + 2], modelview, projection, viewport, &f.world[0],
                         &f.world[1], &f.world[2]);
            f.colour = {buffer[i + 3], buffer[i + 4], buffer[i + 5]};
            t.push_back(f);
        }
        if (token == GL_POLYGON_TOKEN) out.push_back(t);
    }
    return out;
}

// The finer cube: f by f quads a face, two triangles each, wound counter-clockwise seen
// from outside, its vertices on the grid of the face, each lit with the face's own
// normal as the test's arithmetic lights it, under a spot narrow enough to light part
// of a face.
TEST_F(MeshGlTest, TheFinerCubesFacesAreLitWithTheToolkitCubesNormals)
{
    // Aimed at the cube from above its right: the cone takes in part of two faces.
    viewer.light0.spotCutoff = 15;
    viewer.light0.spotExponent = 2;
    viewer.spotTheta = 169;
    viewer.spotPhi = -48;
    viewer.lightTheta = 60;
    viewer.lightPhi = 30;
    viewer.lightDistance = 1.2f;
    for (int detail : {1, 2, 3}) {
        const int f = 1 << detail;
        SCOPED_TRACE("factor " + std::to_string(f));
        viewer.meshDetail = detail;
        const auto fed = triangles(feedbackOf([] { drawFrame(FramePass::picture, Surface::frontCube); }));
        ASSERT_EQ(fed.size(), static_cast<std::size_t>(6 * f * f * 2));
        const LightStruct light = placedLight(viewer);
        const Vec3 eye = sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance);
        const Vec3 centre = {0, 0, 1};
        const double turn = 45 * M_PI / 180;
        int lit = 0, compared = 0, worse = 0;
        for (const auto& t : fed) {
            ASSERT_EQ(t.size(), 3u);
            const Vec3 n = normalized(cross(t[1].world - t[0].world, t[2].world - t[0].world));
            const Vec3 middle = (1.0 / 3) * (t[0].world + t[1].world + t[2].world);
            // Outward: the face's centre lies 0.25 along the normal from the cube's.
            EXPECT_NEAR(dot(middle - centre, n), 0.25, 1e-4);
            if (dot(n, eye - middle) < 1e-3) continue;  // a back face: two-sided lighting turns it
            for (const FedVertex& v : t) {
                // On the face's grid: in the cube's own axes, each coordinate a multiple of 0.5 / f from a corner.
                const Vec3 d = v.world - centre;
                const Vec3 local = {std::cos(turn) * d[0] - std::sin(turn) * d[2], d[1],
                                    std::sin(turn) * d[0] + std::cos(turn) * d[2]};
                for (double c : local) {
                    const double steps = (c + 0.25) * 2 * f;
                    EXPECT_NEAR(steps, std::round(steps), 1e-3);
                }
                const Vec3 expected = ownLighting(viewer.currentMaterial, light, viewer.sceneAmbient, v.world, n, eye);
                double most = 0;
                for (int c = 0; c < 3; ++c) most = std::fmax(most, std::fabs(expected[c] - v.colour[c]));
                ++compared;
                worse += most > 1.0 / 255;
                lit += v.colour[0] > 0.2;
            }
        }
        EXPECT_EQ(worse, 0) << "of " << compared;
        EXPECT_GT(lit, 0);
        EXPECT_LT(lit, compared) << "the spot lights only part of the cube";
    }
}

// A directional light and an infinite viewer light a plane alike everywhere: each
// floor's pixels take the colour of the test's own arithmetic, in the floors' matte grey
// (ambient 0.2, diffuse 0.6, no specular) or in its copy's material, and F3 names the
// floor, finds the point on it and gives the picture's colour by the equation, as the
// view lit at every pixel shows it. Hidden, the floor is not there.
TEST_F(MeshGlTest, EachCopyStandsOnAFloorInGreyOrInItsMaterial)
{
    viewer.light0.position[3] = 0;
    viewer.localViewer = 0;
    viewer.lightTheta = 20;
    viewer.lightPhi = 50;
    viewer.currentMaterial.shininess = 10;
    const MaterialStruct matteGrey = {{0.2f, 0.2f, 0.2f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 1};
    const struct {
        const char* name;
        Vec3 point;
        const MaterialStruct* material;
    } floors[] = {{"front floor", {1.3, -0.65, 0.4}, &viewer.currentMaterial},
                  {"brass floor", {-1.0, -0.65, -2.0}, &brass}};
    const Vec3 eye = sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance);
    const Vec3 l = normalized(sphere(viewer.lightTheta, viewer.lightPhi, 1)), v = normalized(eye), n = {0, 1, 0};
    const Vec3 h = normalized(l + v);
    for (FloorMaterial material : {FloorMaterial::grey, FloorMaterial::copy})
        for (int shown : {0, 1}) {
            viewer.floorMaterial = material;
            viewer.floorShown = shown;
            drawFrame();
            const Frame picture = readBackBuffer();
            viewer.lightingView = LightingView::pixels;
            drawFrame();
            const Frame everyPixel = readBackBuffer();
            viewer.lightingView = LightingView::vertices;
            for (const auto& f : floors) {
                const bool grey = material == FloorMaterial::grey;
                SCOPED_TRACE(std::string(f.name) + (shown ? " shown" : " hidden") + (grey ? " in grey" : ""));
                const auto at = project(f.point, eye, 500, 500);
                const int x = static_cast<int>(at[0]), row = static_cast<int>(at[1]);
                if (!shown) {
                    EXPECT_TRUE(probe(picture, x, row, {0, 0, 0}, 0));
                    continue;
                }
                const MaterialStruct& m = grey ? matteGrey : *f.material;
                const double nDotL = dot(n, l);
                std::array<double, 3> expected;
                for (int c = 0; c < 3; ++c)
                    expected[c] = std::fmin(1, m.emission[c] + m.ambient[c] * viewer.sceneAmbient[c] +
                                                   nDotL * m.diffuse[c] +
                                                   std::pow(dot(n, h), m.shininess) * m.specular[c]);
                EXPECT_GT(expected[0], 0.3);
                EXPECT_TRUE(probe(picture, x, row, expected, 1.5 / 255));
                EXPECT_TRUE(probe(everyPixel, x, row, expected, 1.5 / 255));
                PixelTerms terms;
                ASSERT_TRUE(explainPixel(x, 499 - row, terms));
                EXPECT_STREQ(surfaceName(terms.surface), f.name);
                ASSERT_TRUE(terms.onSurface);
                EXPECT_NEAR(terms.point.y, -0.65, 1e-6);
                EXPECT_NEAR(terms.point.x, f.point[0], 0.01);
                EXPECT_NEAR(terms.point.z, f.point[2], 0.01);
                EXPECT_NEAR(terms.normal.y, 1, 1e-12);
                EXPECT_TRUE(terms.triangle);
                for (int c = 0; c < 3; ++c) {
                    EXPECT_NEAR(component(terms.equation.clamped, c), expected[c], 1e-6);
                    // OpenGL's terms, each pass in the floor's material alone.
                    const double sum = terms.emission[c] + terms.ambient[c] + terms.diffuse[c] + terms.specular[c];
                    EXPECT_NEAR(std::fmin(1, sum), expected[c], 1.5 / 255);
                }
            }
        }
}

struct FedLine {
    double x[2], y[2], z[2];
    float colour[3];
};

// The polygons' vertices and the lines of a feedback buffer, in window coordinates.
void polygonsAndLines(const std::vector<GLfloat>& buffer, std::set<std::pair<float, float>>& vertices,
                      std::vector<FedLine>& lines)
{
    for (std::size_t i = 0; i < buffer.size();) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        const bool line = token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN;
        const int count = token == GL_POLYGON_TOKEN ? static_cast<int>(buffer[i++]) : line ? 2 : 1;
        if (line) {
            FedLine l;
            for (int v = 0; v < 2; ++v) {
                l.x[v] = buffer[i + 7 * v];
                l.y[v] = buffer[i + 7 * v + 1];
                l.z[v] = buffer[i + 7 * v + 2];
            }
            for (int c = 0; c < 3; ++c) l.colour[c] = buffer[i + 3 + c];
            lines.push_back(l);
        } else if (token == GL_POLYGON_TOKEN) {
            for (int v = 0; v < count; ++v) vertices.insert({buffer[i + 7 * v], buffer[i + 7 * v + 1]});
        }
        i += 7 * count;
    }
}

bool onWindowEdge(double x, double y) { return x < 0.01 || y < 0.01 || x > 499.99 || y > 499.99; }

// Feedback mode gives the surfaces' vertices where OpenGL put them, and the overlay's
// lines: every edge runs between two of those vertices, every vertex of the copies and
// the floors is on an edge, and every normal starts at one, as long as 12 pixels are
// at the distance of its start (as long on screen across the line of sight).
TEST_F(MeshGlTest, TheOverlaysLinesStartWhereFeedbackPutsTheVertices)
{
    viewer.meshShown = 1;
    viewer.floorShown = 1;
    viewer.cameraDistance = 6;  // the whole scene in the window
    for (int detail : {-3, -1}) {
        SCOPED_TRACE("detail " + std::to_string(detail));
        viewer.meshDetail = detail;
        std::set<std::pair<float, float>> vertices;
        std::vector<FedLine> lines;
        polygonsAndLines(feedbackOf([] { drawFrame(); }), vertices, lines);
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const auto nearVertex = [&](float x, float y) {
            for (auto it = vertices.lower_bound({x - 0.01f, -1e9f}); it != vertices.end() && it->first <= x + 0.01f; ++it)
                if (std::fabs(it->second - y) <= 0.01f) return true;
            return false;
        };
        std::set<std::pair<float, float>> onEdges;
        int edges = 0, normals = 0, strayEdges = 0, strayNormals = 0, wrongLength = 0;
        double longest = 0;
        for (const FedLine& l : lines) {
            const bool edge = std::fabs(l.colour[0] - 0.85f) < 1e-3;
            const bool normal = !edge && std::fabs(l.colour[2] - 1) < 1e-3 && l.colour[0] < 1e-3;
            ASSERT_TRUE(edge || normal) << l.colour[0] << ", " << l.colour[1] << ", " << l.colour[2];
            if (onWindowEdge(l.x[0], l.y[0]) || onWindowEdge(l.x[1], l.y[1])) continue;
            const std::pair<float, float> a = {float(l.x[0]), float(l.y[0])}, b = {float(l.x[1]), float(l.y[1])};
            if (edge) {
                ++edges;
                strayEdges += !vertices.count(a) || !vertices.count(b);
                onEdges.insert(a);
                onEdges.insert(b);
            } else {
                ++normals;
                strayNormals += !nearVertex(a.first, a.second);
                longest = std::max(longest, std::hypot(l.x[1] - l.x[0], l.y[1] - l.y[0]));
                Vec3 ends[2];
                for (int e = 0; e < 2; ++e)
                    gluUnProject(l.x[e], l.y[e], l.z[e], modelview, projection, viewport, &ends[e][0], &ends[e][1],
                                 &ends[e][2]);
                const double w = -(modelview[2] * ends[0][0] + modelview[6] * ends[0][1] + modelview[10] * ends[0][2] +
                                   modelview[14]);
                const double expected = 12 * 2 * w * std::tan(25 * M_PI / 180) / 500;
                const Vec3 along = ends[1] - ends[0];
                wrongLength += std::fabs(std::sqrt(dot(along, along)) / expected - 1) > 0.01;
            }
        }
        EXPECT_GT(edges, 1000);
        EXPECT_GT(normals, 300);
        EXPECT_EQ(strayEdges, 0);
        EXPECT_EQ(strayNormals, 0);
        EXPECT_EQ(wrongLength, 0);
        EXPECT_GE(longest, 11.5);
        EXPECT_LE(longest, 14);
        // The marker has no overlay; every other vertex in the window is on an edge.
        const Vec3 light = sphere(viewer.lightTheta, viewer.lightPhi, viewer.lightDistance);
        const auto marker = project(light, sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance), 500, 500);
        int missed = 0;
        for (const auto& v : vertices)
            if (!onWindowEdge(v.first, v.second) && std::hypot(v.first - marker[0], v.second - marker[1]) > 30)
                missed += !onEdges.count(v);
        EXPECT_EQ(missed, 0);
    }
}

int countColour(const Frame& f, int r, int g, int b)
{
    int n = 0;
    for (std::size_t i = 0; i < f.rgb.size(); i += 3)
        n += std::abs(f.rgb[i] - r) <= 1 && std::abs(f.rgb[i + 1] - g) <= 1 && std::abs(f.rgb[i + 2] - b) <= 1;
    return n;
}

// In every view the overlay shows over the picture, its edges and normals in their
// colours (the cube's edges, far apart on screen, in full, those of the finer solids
// fainter: changed pixels that are not the normals'); F3's passes draw without it.
TEST_F(MeshGlTest, TheOverlayShowsInEveryViewAndStaysOutOfF3sPasses)
{
    std::vector<std::vector<unsigned char>> passes;
    for (FramePass pass : {FramePass::surfaces, FramePass::diffuse, FramePass::specular}) {
        drawFrame(pass);
        passes.push_back(readBackBuffer().rgb);
    }
    for (int view = 0; view < lightingViewCount; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        viewer.lightingView = static_cast<LightingView>(view);
        viewer.meshShown = 0;
        drawFrame();
        const Frame plain = readBackBuffer();
        viewer.meshShown = 1;
        drawFrame();
        const Frame picture = readBackBuffer();
        int changed = 0;
        for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
            const unsigned char* p = &picture.rgb[i];
            const bool cyan = std::abs(p[0] - 0) <= 1 && std::abs(p[1] - 204) <= 1 && std::abs(p[2] - 255) <= 1;
            changed += !cyan && !std::equal(p, p + 3, &plain.rgb[i]);
        }
        EXPECT_GT(countColour(picture, 217, 217, 217), 200);
        EXPECT_GT(changed, 2000);
        EXPECT_GT(countColour(picture, 0, 204, 255), 1000);
    }
    viewer.lightingView = LightingView::vertices;
    int p = 0;
    for (FramePass pass : {FramePass::surfaces, FramePass::diffuse, FramePass::specular}) {
        drawFrame(pass);
        EXPECT_TRUE(readBackBuffer().rgb == passes[p++]) << "pass " << p;
    }
    viewer.meshShown = 0;
    drawFrame();
    EXPECT_EQ(countColour(readBackBuffer(), 0, 204, 255), 0);
}

// The window places of the overlay's normals' starts, from feedback.
std::vector<std::pair<double, double>> normalStarts(const std::vector<FedLine>& lines)
{
    std::vector<std::pair<double, double>> starts;
    for (const FedLine& l : lines)
        if (std::fabs(l.colour[2] - 1) < 1e-3 && l.colour[0] < 1e-3) starts.push_back({l.x[0], l.y[0]});
    return starts;
}

bool hasNormal(const std::vector<std::pair<double, double>>& starts, double x, double y)
{
    for (const auto& s : starts)
        if (std::hypot(s.first - x, s.second - y) < 0.05) return true;
    return false;
}

// At the mesh factor 1 the sphere's and the torus's vertices lie 1 to 5 pixels apart
// on screen: a 12-pixel normal at each covered them. Now the normals stand about 16
// apart, at most one to a square of 8 by 8 pixels, 12 pixels each: no more than
// 12 / 64 of a solid's pixels are cyan, where a normal at every vertex made nearly all
// of them so. At the factor 1/8 the vertices lie far apart, and every one of the
// copies' vertices in the window starts a normal, as every one does at the factor 1
// with the camera close enough that the cube's do.
TEST_F(MeshGlTest, TheNormalsStandApartOnScreenAndAtEveryVertexOfACoarseMesh)
{
    viewer.meshShown = 1;
    drawFrame(FramePass::surfaces);
    const Frame surfaces = readBackBuffer();
    drawFrame();
    const Frame picture = readBackBuffer();
    for (Surface solid : {Surface::frontSphere, Surface::frontTorus}) {
        SCOPED_TRACE(surfaceName(solid));
        int pixels = 0, cyan = 0;
        for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
            if (surfaceFromColour(&surfaces.rgb[i]) != solid) continue;
            ++pixels;
            cyan += picture.rgb[i] <= 1 && std::abs(picture.rgb[i + 1] - 204) <= 1 && picture.rgb[i + 2] >= 254;
        }
        EXPECT_GT(pixels, 4000);
        EXPECT_LT(cyan, pixels * 12 / 64);
        EXPECT_GT(cyan, 0);
    }
    const struct {
        const char* what;
        int detail;
        bool everyVertex;
    } cases[] = {{"factor 1/8", -3, true}, {"factor 1", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewer.meshDetail = c.detail;
        std::set<std::pair<float, float>> vertices;
        std::vector<FedLine> lines;
        polygonsAndLines(feedbackOf([] { drawFrame(); }), vertices, lines);
        const auto starts = normalStarts(lines);
        const Vec3 light = sphere(viewer.lightTheta, viewer.lightPhi, viewer.lightDistance);
        const Vec3 eye = sphere(viewer.cameraTheta, viewer.cameraPhi, viewer.cameraDistance);
        const auto marker = project(light, eye, 500, 500);
        int inWindow = 0, withNormal = 0;
        for (const auto& v : vertices) {
            // The marker has no overlay.
            if (onWindowEdge(v.first, v.second) || std::hypot(v.first - marker[0], v.second - marker[1]) <= 30)
                continue;
            ++inWindow;
            withNormal += hasNormal(starts, v.first, v.second);
        }
        EXPECT_GT(inWindow, 150);
        if (c.everyVertex)
            EXPECT_EQ(withNormal, inWindow);
        else
            EXPECT_LT(withNormal, inWindow / 4);
    }
}

// The explained triangle's three vertices always show their normals, also where the
// others' spacing passes them by: at the factor 1, pinned at points of the sphere
// whose triangle has a vertex without one while nothing is pinned.
TEST_F(MeshGlTest, ThePinnedTrianglesVerticesAlwaysShowTheirNormals)
{
    viewer.meshShown = 1;
    int tried = 0;
    for (int x = 230; x <= 270 && tried < 3; x += 5) {
        SCOPED_TRACE("pinned at " + std::to_string(x) + ", 250");
        viewer.pinned = 0;
        viewerRun.pinnedTriangle = {0, Surface::background, {0, 0, 0}, false, {}, 0};
        PixelTerms terms;
        ASSERT_TRUE(explainPixel(x, 250, terms));
        ASSERT_EQ(terms.surface, Surface::frontSphere);
        ASSERT_TRUE(terms.triangle);
        drawFrame();
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        double corners[3][2];
        for (int v = 0; v < 3; ++v) {
            double z;
            const Vector& w = terms.vertices[v].world;
            gluProject(w.x, w.y, w.z, modelview, projection, viewport, &corners[v][0], &corners[v][1], &z);
        }
        const auto shown = [&] {
            std::set<std::pair<float, float>> vertices;
            std::vector<FedLine> lines;
            polygonsAndLines(feedbackOf([] { drawFrame(); }), vertices, lines);
            const auto starts = normalStarts(lines);
            int n = 0;
            for (const auto& c : corners)
                for (const auto& s : starts) n += std::hypot(s.first - c[0], s.second - c[1]) < 0.05 ? 1 : 0;
            return n;
        };
        if (shown() >= 3) continue;
        ++tried;
        pinExplained(terms);
        EXPECT_EQ(shown(), 3);
    }
    EXPECT_GT(tried, 0);
}

// The triangle that F3 explained is marked in yellow around its pixel, while the mesh
// it belongs to is drawn.
TEST_F(MeshGlTest, TheTriangleF3ExplainedIsMarked)
{
    viewer.meshShown = 1;
    viewer.meshDetail = -2;  // large triangles
    drawFrame();
    EXPECT_EQ(countColour(readBackBuffer(), 255, 255, 0), 0);
    PixelTerms terms;
    ASSERT_TRUE(explainPixel(250, 250, terms));
    ASSERT_TRUE(terms.triangle);
    pinExplained(terms);
    drawFrame();
    const Frame marked = readBackBuffer();
    EXPECT_GT(countColour(marked, 255, 255, 0), 30);
    // Every yellow pixel lies within the triangle's reach of the pixel explained.
    double farthest = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            const auto c = marked.at(x, y);
            if (c[0] > 0.99 && c[1] > 0.99 && c[2] < 0.01) farthest = std::max(farthest, std::hypot(x - 250.0, y - 249.0));
        }
    EXPECT_LT(farthest, 80);
    viewer.meshDetail = -1;
    drawFrame();
    EXPECT_EQ(countColour(readBackBuffer(), 255, 255, 0), 0) << "a triangle of another mesh";
}

}  // namespace
