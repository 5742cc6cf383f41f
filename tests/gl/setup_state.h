/* The OpenGL state that the viewer's setup code sets, printed one query a line with
   nine significant digits, so that two contexts compare as text. Plain C99 that C++
   compiles too: the setup code's harness and the tests share it. */
#ifndef TAVROSK_SETUP_STATE_H
#define TAVROSK_SETUP_STATE_H

#include <GL/gl.h>
#include <stdio.h>

/* Nine significant digits tell any two different finite floats apart, so two lines match only when
   their values do. The cast to double is exact, and v must hold at least count values. */
static void printSetupFloats(FILE* out, const char* name, const GLfloat* v, int count)
{
    int i;
    fprintf(out, "%s", name);
    for (i = 0; i < count; ++i) fprintf(out, " %.9g", (double)v[i]);
    fprintf(out, "\n");
}

/* One glGet* query: what it is called in the print, its enum and how many values. */
typedef struct {
    const char* name;
    GLenum value;
    /* Must equal the number of values the query writes: a smaller one leaves some out of the
       print, a larger one prints what an earlier query left in the shared buffer. */
    int count;
} SetupQuery;

/* Needs a current OpenGL context and only reads from it. The order of the tables is the order of
   the lines, so changing it changes the text that is compared. */
static void printSetupState(FILE* out)
{
    /* All of these go through glGetFloatv, which turns the booleans into 0 or 1 and the viewport's
       integers into floats. The matrices come out column by column. */
    static const SetupQuery model[] = {{"light model ambient", GL_LIGHT_MODEL_AMBIENT, 4},
                                       {"light model local viewer", GL_LIGHT_MODEL_LOCAL_VIEWER, 1},
                                       {"light model two side", GL_LIGHT_MODEL_TWO_SIDE, 1},
                                       {"clear colour", GL_COLOR_CLEAR_VALUE, 4},
                                       {"modelview", GL_MODELVIEW_MATRIX, 16},
                                       {"projection", GL_PROJECTION_MATRIX, 16},
                                       {"viewport", GL_VIEWPORT, 4}};
    static const SetupQuery material[] = {{"ambient", GL_AMBIENT, 4},   {"diffuse", GL_DIFFUSE, 4},
                                          {"specular", GL_SPECULAR, 4}, {"emission", GL_EMISSION, 4},
                                          {"shininess", GL_SHININESS, 1}};
    /* OpenGL keeps the position and spot direction in eye coordinates, transformed by the
       modelview matrix current when they were set. The same numbers set under different modelview
       matrices can therefore print differently here. */
    static const SetupQuery light[] = {{"ambient", GL_AMBIENT, 4},
                                       {"diffuse", GL_DIFFUSE, 4},
                                       {"specular", GL_SPECULAR, 4},
                                       {"position", GL_POSITION, 4},
                                       {"spot direction", GL_SPOT_DIRECTION, 3},
                                       {"spot cutoff", GL_SPOT_CUTOFF, 1},
                                       {"spot exponent", GL_SPOT_EXPONENT, 1},
                                       {"constant attenuation", GL_CONSTANT_ATTENUATION, 1},
                                       {"linear attenuation", GL_LINEAR_ATTENUATION, 1},
                                       {"quadratic attenuation", GL_QUADRATIC_ATTENUATION, 1}};
    static const struct {
        const char* name;
        GLenum value;
    } enables[] = {{"lighting", GL_LIGHTING},
                   {"light 0", GL_LIGHT0},
                   {"depth test", GL_DEPTH_TEST},
                   {"normalize", GL_NORMALIZE}};
    /* Sixteen is the largest count in the tables, that of the matrices; a query writing more would
       run past the end. */
    GLfloat v[16];
    GLint shadeModel;
    char name[64];
    unsigned i;
    for (i = 0; i < sizeof model / sizeof model[0]; ++i) {
        glGetFloatv(model[i].value, v);
        printSetupFloats(out, model[i].name, v, model[i].count);
    }
    for (i = 0; i < sizeof material / sizeof material[0]; ++i) {
        /* glGetMaterialfv takes one face at a time, so front and back are queried separately. */
        glGetMaterialfv(GL_FRONT, material[i].value, v);
        snprintf(name, sizeof name, "front %s", material[i].name);
        printSetupFloats(out, name, v, material[i].count);
        glGetMaterialfv(GL_BACK, material[i].value, v);
        snprintf(name, sizeof name, "back %s", material[i].name);
        printSetupFloats(out, name, v, material[i].count);
    }
    for (i = 0; i < sizeof light / sizeof light[0]; ++i) {
        glGetLightfv(GL_LIGHT0, light[i].value, v);
        snprintf(name, sizeof name, "light 0 %s", light[i].name);
        printSetupFloats(out, name, v, light[i].count);
    }
    for (i = 0; i < sizeof enables / sizeof enables[0]; ++i)
        fprintf(out, "%s %s\n", enables[i].name, glIsEnabled(enables[i].value) ? "on" : "off");
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    fprintf(out, "shade model %s\n", shadeModel == GL_FLAT ? "flat" : "smooth");
}

#endif
