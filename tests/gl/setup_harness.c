/* A program of the kind that the setup code is for: a window with a current context,
   the code pasted into a function's body (SETUP_CODE names the file), and then the
   state it left printed. Compiled as C99 and as C++. Exits with 2 when OpenGL
   refused a call. */
#include "setup_state.h"

#include <GL/glu.h>
#include <GL/glut.h>

static void setup(void)
{
#include SETUP_CODE
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("setup");
    setup();
    printSetupState(stdout);
    return glGetError() == GL_NO_ERROR ? 0 : 2;
}
