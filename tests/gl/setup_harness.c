/* A program of the kind that the setup code is for: a freeglut window with a current
   context, the code pasted into a function's body (SETUP_CODE names the file), and
   then the state it left printed. Compiled as C99 and as C++. Exits with 2 when
   OpenGL refused a call. Given a width, a height and a file name, the window has that
   size and the back buffer that the code drew is saved there as a binary PPM. */
#include "setup_state.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <stdlib.h>

static void setup(void)
{
#include SETUP_CODE
}

static int savePicture(int width, int height, const char* path)
{
    unsigned char* rgb = (unsigned char*)malloc((size_t)width * height * 3);
    FILE* out = fopen(path, "wb");
    int row;
    if (!rgb || !out) return 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (row = height - 1; row >= 0; --row) fwrite(rgb + (size_t)row * width * 3, 3, (size_t)width, out);
    free(rgb);
    return fclose(out) == 0;
}

int main(int argc, char** argv)
{
    const int picture = argc == 4;
    const int width = picture ? atoi(argv[1]) : 64, height = picture ? atoi(argv[2]) : 64;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(width, height);
    glutCreateWindow("setup");
    setup();
    printSetupState(stdout);
    if (picture && !savePicture(width, height, argv[3])) return 3;
    return glGetError() == GL_NO_ERROR ? 0 : 2;
}
