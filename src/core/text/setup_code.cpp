#include "core/text/setup_code.h"

#include "core/explain/solids.h"
#include "core/model/state.h"
#include "core/numbers/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

std::string floats(const float* values, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) s += (i > 0 ? ", " : "") + floatLiteral(values[i]);
    return s;
}

void declare(std::ostream& out, const char* name, const float* values, int count)
{
    out << "    const GLfloat " << name << "[" << count << "] = {" << floats(values, count) << "};\n";
}

void placementStep(std::ostream& out, const PlacementStep& step)
{
    if (step.rotate)
        out << "    glRotatef(" << floatLiteral(step.angle) << ", " << floats(step.v, 3) << ");\n";
    else
        out << "    glTranslatef(" << floats(step.v, 3) << ");\n";
}

// The loop over a square's n by n quads that the viewer draws the finer cube's faces
// and the floor with: each quad's triangles (0, 1, 2) and (0, 2, 3), as the toolkit
// splits its cube's faces, at the corners' places in the viewer's own arithmetic.
void quadLoop(std::ostream& out, const std::string& indent, const std::string& vertex)
{
    out << indent << "for (v = 0; v < n; ++v)\n"
        << indent << "    for (u = 0; u < n; ++u)\n"
        << indent << "        for (c = 0; c < 6; ++c) {\n"
        << indent << "            const int du = c == 1 || c == 2 || c == 4, dv = c == 2 || c == 4 || c == 5;\n"
        << vertex << indent << "        }\n";
}

// The cube as the toolkit winds and lights it, its faces in n by n quads.
void finerCube(std::ostream& out, const Shape& s)
{
    const Mesh corners = shapeMesh({ShapeKind::cube, s.a, 0, 1, 1});
    // The call's indent is written.
    out << "{\n"
           "        /* glutSolidCube(" << shortestText(s.a) << ") with each face in " << s.slices << " by " << s.slices
        << " quads: a face's corners 0, 1 and 3, and its normal */\n";
    out << "        const int n = " << s.slices << ";\n";
    out << "        const GLfloat face[6][3][3] = {\n";
    // The toolkit's faces, in its order: the grid's first corner, the next along a
    // side, the next along the other.
    for (int f = 0; f < 6; ++f) {
        out << "            {";
        for (int c : {0, 1, 2}) {
            const MeshVertex& v = corners.vertices[f * 4 + c];
            out << (c > 0 ? ", " : "") << "{" << floats(v.position, 3) << "}";
        }
        out << "}" << (f < 5 ? "," : "") << "\n";
    }
    out << "        };\n";
    out << "        const GLfloat normal[6][3] = {";
    for (int f = 0; f < 6; ++f) out << (f > 0 ? ", " : "") << "{" << floats(corners.vertices[f * 4].normal, 3) << "}";
    out << "};\n";
    out << "        int f, u, v, c, k;\n"
           "        glBegin(GL_TRIANGLES);\n"
           "        for (f = 0; f < 6; ++f) {\n"
           "            glNormal3fv(normal[f]);\n";
    quadLoop(out, "            ",
             "                        GLfloat p[3];\n"
             "                        for (k = 0; k < 3; ++k)\n"
             "                            p[k] = (GLfloat)(face[f][0][k] + ((double)face[f][1][k] - face[f][0][k]) * (u + du) / n +\n"
             "                                             ((double)face[f][2][k] - face[f][0][k]) * (v + dv) / n);\n"
             "                        glVertex3fv(p);\n");
    out << "        }\n"
           "        glEnd();\n"
           "    }\n";
}

// A material sent to both faces from the four arrays named with the prefix, and its
// shininess as OpenGL is sent it.
void materialCalls(std::ostream& out, const std::string& indent, const std::string& prefix, const MaterialStruct& m)
{
    out << indent << "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, " << prefix << "Ambient);\n"
        << indent << "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, " << prefix << "Diffuse);\n"
        << indent << "glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, " << prefix << "Specular);\n";
    out << indent << "glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, " << floatLiteral(drawnShininess(m.shininess))
        << ");\n";
    out << indent << "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, " << prefix << "Emission);\n";
}

void declareMaterial(std::ostream& out, const std::string& prefix, const MaterialStruct& m)
{
    declare(out, (prefix + "Ambient").c_str(), m.ambient, 4);
    declare(out, (prefix + "Diffuse").c_str(), m.diffuse, 4);
    declare(out, (prefix + "Specular").c_str(), m.specular, 4);
    declare(out, (prefix + "Emission").c_str(), m.emission, 4);
}

bool greyFloorShown() { return viewer.floorShown && viewer.floorMaterial == FloorMaterial::grey; }

// The front copy's floor, facing up, in its n by n quads, in the grey floor's own
// material when the state chooses it.
void floorCode(std::ostream& out, const Shape& s)
{
    // Written as doubles, so that the corners are the viewer's to the last bit.
    const auto decimal = [](double v) {
        const std::string t = shortestText(v);
        return t.find_first_of(".e") == std::string::npos ? t + ".0" : t;
    };
    const std::string half = decimal(s.a / 2), side = decimal(s.a);
    out << "    glPushMatrix();\n";
    const float move[3] = {0, floorHeight, 0};
    out << "    glTranslatef(" << floats(move, 3) << ");\n";
    out << "    {\n"
           "        /* The floor: " << shortestText(s.a) << " by " << shortestText(s.a) << " in " << s.slices << " by " << s.slices
        << " quads, facing up */\n";
    out << "        const int n = " << s.slices << ";\n"
           "        int u, v, c;\n";
    if (greyFloorShown()) materialCalls(out, "        ", "floor", greyFloor);
    out << "        glNormal3f(0.0f, 1.0f, 0.0f);\n"
           "        glBegin(GL_TRIANGLES);\n";
    quadLoop(out, "        ",
             "                    glVertex3f((GLfloat)(-" + half + " + " + side + " * (u + du) / n), 0.0f, (GLfloat)(" + half +
                 " - " + side + " * (v + dv) / n));\n");
    out << "        glEnd();\n"
           "    }\n"
           "    glPopMatrix();\n";
}

// The toolkit's call that tessellates the shape, with the scene's sizes and slices.
void shapeCall(std::ostream& out, const Shape& s)
{
    // freeglut numbers a solid's vertices in 16 bits.
    if (s.kind != ShapeKind::cube && shapeMesh(s).vertices.size() > 65535)
        out << "    /* freeglut wraps the indices of more than 65535 vertices: this call draws the viewer's "
            << s.slices << " by " << s.stacks << " mesh only in a GLUT without that limit */\n";
    out << "    ";
    switch (s.kind) {
    case ShapeKind::sphere:
        out << "glutSolidSphere(" << shortestText(s.a) << ", " << s.slices << ", " << s.stacks << ");\n";
        break;
    case ShapeKind::torus:
        out << "glutSolidTorus(" << shortestText(s.a) << ", " << shortestText(s.b) << ", " << s.slices << ", "
            << s.stacks << ");\n";
        break;
    case ShapeKind::cube:
        if (s.slices == 1)
            out << "glutSolidCube(" << shortestText(s.a) << ");\n";
        else
            finerCube(out, s);
        break;
    case ShapeKind::cone:
        out << "glutSolidCone(" << shortestText(s.a) << ", " << shortestText(s.b) << ", " << s.slices << ", "
            << s.stacks << ");\n";
        break;
    case ShapeKind::square:
        break;
    }
}

}  // namespace

void writeSetupCode(std::ostream& out)
{
    const MaterialStruct& m = viewer.currentMaterial;
    // From the angles, as the frame places them.
    const LightStruct l = placedLight(viewer);
    float eye[3];
    eyePosition(viewer, eye);

    out << "/* Tavrosk setup: the OpenGL state that the front copy is drawn with */\n";
    out << "{\n";
    declare(out, "sceneAmbient", viewer.sceneAmbient, 4);
    declareMaterial(out, "material", m);
    if (greyFloorShown()) declareMaterial(out, "floor", greyFloor);
    declare(out, "lightAmbient", l.ambient, 4);
    declare(out, "lightDiffuse", l.diffuse, 4);
    declare(out, "lightSpecular", l.specular, 4);
    declare(out, "lightPosition", l.position, 4);
    declare(out, "spotDirection", l.spotDirection, 3);
    out << "    glEnable(GL_DEPTH_TEST);\n"
           "    glEnable(GL_LIGHTING);\n"
           "    glEnable(GL_NORMALIZE);\n";
    out << "    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, " << (viewer.localViewer ? "1.0f" : "0.0f") << ");\n";
    out << "    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, " << (viewer.twoSidedLighting ? "1.0f" : "0.0f") << ");\n";
    out << "    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);\n";
    out << "    glShadeModel(" << (viewer.shadeModel == ShadeModel::flat ? "GL_FLAT" : "GL_SMOOTH") << ");\n";
    out << "    glClearColor(" << floats(viewer.backgroundColor, 4) << ");\n";
    materialCalls(out, "    ", "material", m);
    out << "    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);\n"
           "    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);\n"
           "    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);\n";
    const struct {
        const char* name;
        float value;
    } scalars[] = {
        {"GL_SPOT_CUTOFF", drawnSpotCutoff(l.spotCutoff)},
        {"GL_SPOT_EXPONENT", l.spotExponent},
        {"GL_CONSTANT_ATTENUATION", l.constantAttenuation},
        {"GL_LINEAR_ATTENUATION", l.linearAttenuation},
        {"GL_QUADRATIC_ATTENUATION", l.quadraticAttenuation},
    };
    for (const auto& s : scalars) out << "    glLightf(GL_LIGHT0, " << s.name << ", " << floatLiteral(s.value) << ");\n";
    out << "    glEnable(GL_LIGHT0);\n";
    // The light's position and direction are transformed by the modelview matrix
    // current when they are sent: after the camera, they are world coordinates.
    // The view as the window of this size shows it.
    const int width = viewer.windowWidth, height = viewer.windowHeight > 0 ? viewer.windowHeight : 1;
    out << "    glViewport(0, 0, " << width << ", " << height << ");\n"
           "    glMatrixMode(GL_PROJECTION);\n"
           "    glLoadIdentity();\n";
    out << "    gluPerspective(50.0, " << width << ".0 / " << height << ".0, 0.1f, 100.0);\n";
    out << "    glMatrixMode(GL_MODELVIEW);\n"
           "    glLoadIdentity();\n";
    out << "    gluLookAt(" << floats(eye, 3) << ", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);\n";
    out << "    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);\n"
           "    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);\n";
    // The front copy: the scene list's calls, from the placements it is built from, at
    // the state's mesh detail.
    out << "    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);\n";
    for (int i = 0; i < solidCount; ++i) {
        const SolidPlacement& p = solidPlacement(static_cast<Solid>(i));
        out << "    glPushMatrix();\n";
        placementStep(out, p.translate);
        placementStep(out, p.turn);
        shapeCall(out, solidShape(p.solid, viewer));
        out << "    glPopMatrix();\n";
    }
    if (viewer.floorShown) floorCode(out, floorShape(viewer));
    out << "}\n\n";
}

void printSetupCode()
{
    writeSetupCode(std::cout);
    std::cout.flush();
}
