#include "startup.h"

#include "handlers.h"
#include "rendering.h"
#include "scene_params.h"

#include <GL/freeglut.h>

#include <cstdlib>

void initializeScene()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    loadStartupRecords();
    buildSceneList();
}

void runViewer(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(50, 50);
    glutInitWindowSize(windowWidth, windowHeight);
    glutCreateWindow("Tavrosk");
    initializeScene();
    buildMenus();
    // No idle or timer callback: the viewer draws only when asked, so it costs
    // nothing while the student reads the picture.
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutSpecialFunc(specialKeys);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouseButton);
    glutMotionFunc(mouseMotion);
    glutMainLoop();
    std::exit(0);
}
