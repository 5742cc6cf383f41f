#include "gl_window.h"

#include "support/leak_check.h"

#include "gl/frame.h"
#include "gl/scene.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>

namespace {

ViewerSnapshot startup;

}  // namespace

const ViewerSnapshot& glStartupState() { return startup; }

void GlTest::SetUp()
{
    // Comes first, because the clear colour and ambient light below are read from the restored
    // viewer.
    restoreViewerState(startup);
    glClearColor(viewer.backgroundColor[0], viewer.backgroundColor[1], viewer.backgroundColor[2], viewer.backgroundColor[3]);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, viewer.sceneAmbient);
    glShadeModel(GL_SMOOTH);
    setProjection(500, 500);
}

void GlTest::TearDown() { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }

std::array<double, 3> Frame::at(int x, int y) const
{
    // Rows run from the bottom up, as glReadPixels delivers them: in a 500 wide frame, (250, 235)
    // starts at byte (235 * 500 + 250) * 3 = 353250.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

Frame readBackBuffer()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    Frame f;
    f.width = viewport[2];
    f.height = viewport[3];
    f.rgb.resize(static_cast<std::size_t>(f.width) * f.height * 3);
    // The default alignment of 4 would pad a 499 pixel row from 1497 to 1500 bytes and overrun the
    // tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, f.width, f.height, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
    return f;
}

::testing::AssertionResult probe(const Frame& frame, int x, int y,
                                 std::array<double, 3> expected, double tolerance)
{
    const std::array<double, 3> seen = frame.at(x, y);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(seen[i] - expected[i]) > tolerance) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "Probe color at (%d,%d) Expected: %.3f %.3f %.3f Observed: %.3f %.3f %.3f",
                          x, y, expected[0], expected[1], expected[2], seen[0], seen[1], seen[2]);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// One window for the whole binary, opened as the viewer opens its own; a listing of
// the tests needs none, nor a display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(50, 50);
    glutInitWindowSize(startupState.windowWidth, startupState.windowHeight);
    glutCreateWindow("Tavrosk");
    glutDisplayFunc([] {});
    initializeScene();
    startup = captureViewerState();
    const int status = RUN_ALL_TESTS();
    checkLeaksNow();
    return status;
}

void narrowSpotOnTheCube()
{
    viewer.light0.spotCutoff = 10;
    viewer.spotTheta = 135;
    viewer.spotPhi = -32.9;
    viewer.cameraPhi = 40;
}
