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

// The toolkit's call that tessellates the shape, with the scene's sizes and slices.
void shapeCall(std::ostream& out, const Shape& s)
{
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
        out << "glutSolidCube(" << shortestText(s.a) << ");\n";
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
    declare(out, "materialAmbient", m.ambient, 4);
    declare(out, "materialDiffuse", m.diffuse, 4);
    declare(out, "materialSpecular", m.specular, 4);
    declare(out, "materialEmission", m.emission, 4);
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
    out << "    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, materialAmbient);\n"
           "    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, materialDiffuse);\n"
           "    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, materialSpecular);\n";
    out << "    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, " << floatLiteral(drawnShininess(m.shininess))
        << ");\n";
    out << "    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, materialEmission);\n"
           "    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);\n"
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
    // The front copy: the scene list's calls, from the placements it is built from.
    out << "    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);\n";
    for (int i = 0; i < solidCount; ++i) {
        const SolidPlacement& p = solidPlacement(static_cast<Solid>(i));
        out << "    glPushMatrix();\n";
        placementStep(out, p.translate);
        placementStep(out, p.turn);
        shapeCall(out, p.shape);
        out << "    glPopMatrix();\n";
    }
    out << "}\n\n";
}

void printSetupCode()
{
    writeSetupCode(std::cout);
    std::cout.flush();
}
