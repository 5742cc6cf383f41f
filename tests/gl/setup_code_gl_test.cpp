// F12's code compiled with the system's C and C++ compilers into a small program that
// runs it in a context of its own: the state it leaves there equals the state the
// viewer's frame draws the front copy with, query for query.
#include "gl_window.h"
#include "setup_state.h"
#include "support/images.h"

#include "core/model/commands.h"
#include "app/handlers.h"
#include "gl/frame.h"
#include "gl/lighting.h"
#include "core/model/state.h"
#include "core/text/setup_code.h"

#include <GL/freeglut.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using SetupCodeGlTest = GlTest;

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The state as the front copy is drawn: the frame, then the material of the front
// copy's last part sent again (the frame ends with the marker's): the grey floor's
// while that floor is shown, else the front material.
std::string viewerState()
{
    drawFrame();
    const MaterialStruct matteGrey = {{0.2f, 0.2f, 0.2f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 1};
    const bool greyFloor = viewer.floorShown && viewer.floorMaterial == FloorMaterial::grey;
    applyMaterial(greyFloor ? matteGrey : viewer.currentMaterial);
    std::FILE* file = std::tmpfile();
    printSetupState(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

struct Compiler {
    const char* name;
    const char* command;
};

const Compiler compilers[] = {
    {"C99", "gcc -std=c99 -pedantic -Wall -Wextra -Werror"},
    {"C++", "g++ -x c++ -std=c++17 -pedantic -Wall -Wextra -Werror"},
};

// Compiles the harness around the code and runs it; the state it printed, or a
// failure that says what went wrong.
::testing::AssertionResult stateFromCode(const std::string& code, const Compiler& compiler, std::string& state,
                                         const std::string& arguments = "",
                                         const std::function<void(const std::string&)>& inspect = {})
{
    char directory[] = "/tmp/tavrosk-setup-XXXXXX";
    if (!mkdtemp(directory)) return ::testing::AssertionFailure() << "no temporary directory";
    const std::string dir = directory;
    std::ofstream(dir + "/setup.inc") << code;
    const std::string compile = std::string(compiler.command) + " -DSETUP_CODE='\"" + dir + "/setup.inc\"' " +
                                SETUP_HARNESS + " -o " + dir + "/harness -lglut -lGLU -lGL 2> " + dir +
                                "/compile.txt";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (std::system(compile.c_str()) != 0) {
        result = ::testing::AssertionFailure() << compiler.name << " does not compile the code:\n"
                                               << readFile(dir + "/compile.txt") << code;
    } else {
        const std::string args = arguments.empty() ? "" : " " + arguments + " " + dir + "/picture.ppm";
        const int status = std::system((dir + "/harness" + args + " > " + dir + "/state.txt 2>&1").c_str());
        state = readFile(dir + "/state.txt");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            result = ::testing::AssertionFailure() << "the " << compiler.name << " program failed (status "
                                                   << status << "):\n" << state;
        else if (inspect)
            inspect(dir + "/picture.ppm");
    }
    std::filesystem::remove_all(dir);
    return result;
}

std::string setupCode()
{
    std::ostringstream out;
    writeSetupCode(out);
    return out.str();
}

void expectSameState()
{
    const std::string code = setupCode();
    const std::string viewer = viewerState();
    for (const Compiler& compiler : compilers) {
        std::string state;
        ASSERT_TRUE(stateFromCode(code, compiler, state));
        EXPECT_EQ(state, viewer) << compiler.name << " program from:\n" << code;
    }
}

TEST_F(SetupCodeGlTest, TheStartUpSetupSetsTheViewersState) { expectSameState(); }

// The finer mesh's loops and the floor's leave the state as the toolkit's calls do,
// the floor in grey and in the copy's material.
TEST_F(SetupCodeGlTest, TheFinerMeshAndTheFloorSetTheViewersState)
{
    viewer.meshDetail = 1;
    viewer.floorShown = 1;
    for (FloorMaterial material : {FloorMaterial::grey, FloorMaterial::copy}) {
        SCOPED_TRACE(material == FloorMaterial::grey ? "grey floor" : "floor in the copy's material");
        viewer.floorMaterial = material;
        expectSameState();
    }
}

unsigned char controlCode(char letter) { return static_cast<unsigned char>(letter - 96); }

// Keys of every table and menu choices, through the callbacks' own functions, to
// values that OpenGL is sent otherwise than stored (a cutoff of 96, a shininess of
// 132), residues of the steps, and the camera and the light away from their starts.
TEST_F(SetupCodeGlTest, AMixedWalkOfKeysSetsTheViewersState)
{
    const struct {
        bool special;
        int key, modifiers, times;
    } walk[] = {
        {false, 'c', GLUT_ACTIVE_ALT, 45},         {false, controlCode('c'), GLUT_ACTIVE_CTRL, 3},
        {false, '|', GLUT_ACTIVE_SHIFT, 100},      {false, 'q', 0, 3},
        {false, 'A', GLUT_ACTIVE_SHIFT, 2},        {false, 'G', GLUT_ACTIVE_SHIFT, 3},
        {false, '-', 0, 7},                        {false, controlCode('x'), GLUT_ACTIVE_CTRL, 4},
        {false, controlCode('k'), GLUT_ACTIVE_CTRL, 1}, {false, controlCode('l'), GLUT_ACTIVE_CTRL, 2},
        {false, controlCode('w'), GLUT_ACTIVE_CTRL, 3}, {false, 't', GLUT_ACTIVE_ALT, 4},
        {false, 'v', GLUT_ACTIVE_ALT, 6},          {false, controlCode('b'), GLUT_ACTIVE_CTRL, 9},
        {false, controlCode('n'), GLUT_ACTIVE_CTRL, 5}, {true, GLUT_KEY_LEFT, GLUT_ACTIVE_CTRL, 11},
        {true, GLUT_KEY_UP, GLUT_ACTIVE_CTRL, 30}, {true, GLUT_KEY_DOWN, 0, 13},
        {true, GLUT_KEY_RIGHT, GLUT_ACTIVE_SHIFT, 20}, {true, GLUT_KEY_F5, GLUT_ACTIVE_CTRL, 4},
        {true, GLUT_KEY_F4, GLUT_ACTIVE_ALT, 2},
    };
    for (const auto& step : walk)
        for (int i = 0; i < step.times; ++i) {
            if (step.special)
                specialKeyInput(step.key, step.modifiers, 0, 0);
            else
                keyboardInput(static_cast<unsigned char>(step.key), step.modifiers);
        }
    menuCommand(menuFlatShading);
    ASSERT_EQ(viewer.light0.spotCutoff, 96);
    ASSERT_EQ(viewer.currentMaterial.shininess, 132);
    expectSameState();
}

// Each light-model setting away from its start, alone and all three together.
TEST_F(SetupCodeGlTest, TheLightModelSettingsSetTheViewersState)
{
    for (const std::vector<int>& choices : std::vector<std::vector<int>>{
             {menuInfiniteViewer}, {menuOneSidedLighting}, {menuDirectionalLight},
             {menuInfiniteViewer, menuOneSidedLighting, menuDirectionalLight}}) {
        menuCommand(menuResetLight);
        for (int value : choices) menuCommand(value);
        SCOPED_TRACE("menu value " + std::to_string(choices.front()) + " of " + std::to_string(choices.size()));
        expectSameState();
    }
}

// The pasted block gives the viewer's picture, not only its state: run in a window of
// the viewer's size, it draws the four solids where the scene puts them, and shows the
// front copy's pixels, and the background where the viewer shows it, as the viewer does
// (the brass copy and the marker are the viewer's alone). So too at a finer mesh, whose
// cube is a loop of quads, with the front copy's floor in grey and in the copy's
// material (whose pixels differ).
TEST_F(SetupCodeGlTest, TheCodeGivesTheViewersPicture)
{
    viewer.cameraTheta = 70;
    viewer.cameraPhi = 25;
    viewer.light0.spotCutoff = 40;
    // The pasted code draws the scene, not the spot's edge drawn over it.
    viewer.spotEdgeShown = 0;
    viewer.windowWidth = 400;
    viewer.windowHeight = 300;
    setProjection(400, 300);
    int floorRed[2] = {0, 0};
    for (int kind : {0, 1, 2}) {
        const int finer = kind > 0;
        SCOPED_TRACE(kind == 0   ? "start-up mesh"
                     : kind == 1 ? "detail 1 with the grey floor"
                                 : "detail 1 with the floor in red");
        viewer.meshDetail = finer;
        viewer.floorShown = finer;
        viewer.floorMaterial = kind == 2 ? FloorMaterial::copy : FloorMaterial::grey;
        drawFrame(FramePass::surfaces);
        const Frame surfaces = readBackBuffer();
        drawFrame();
        const Frame picture = readBackBuffer();
        const std::string code = setupCode();
        std::string state;
        RgbImage theirs;
        ASSERT_TRUE(stateFromCode(code, compilers[finer], state, "400 300", [&](const std::string& path) {
            DecodedFile decoded;
            ASSERT_TRUE(decodeWithPillow(path, decoded));
            theirs = decoded.image;
        }));
        ASSERT_EQ(theirs.width, 400);
        ASSERT_EQ(theirs.height, 300);
        int front = 0, floor = 0, background = 0, frontDifferent = 0, backgroundDifferent = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                const unsigned char* id = &surfaces.rgb[(std::size_t(y) * 400 + x) * 3];
                const Surface s = surfaceFromColour(id);
                const bool isBackground = s == Surface::background;
                const bool frontCopy = (s >= Surface::frontSphere && s <= Surface::frontCone) || s == Surface::frontFloor;
                if (!isBackground && !frontCopy) continue;
                ++(isBackground ? background : front);
                floor += s == Surface::frontFloor;
                const unsigned char* ours = &picture.rgb[(std::size_t(y) * 400 + x) * 3];
                // Red where the floor takes the red plastic, as much green and blue as red in grey.
                if (s == Surface::frontFloor && ours[0] > 40)
                    floorRed[kind - 1] += ours[1] < ours[0] / 4 && ours[2] < ours[0] / 4 ? 1 : 0;
                const Rgb other = pixelAt(theirs, x, 299 - y);
                const bool different = std::abs(ours[0] - other.r) > 2 || std::abs(ours[1] - other.g) > 2 ||
                                       std::abs(ours[2] - other.b) > 2;
                if (different) ++(isBackground ? backgroundDifferent : frontDifferent);
            }
        EXPECT_GT(front, 5000);
        EXPECT_EQ(floor > 5000, finer == 1);
        EXPECT_GT(background, finer ? 20000 : 50000);
        EXPECT_LE(frontDifferent, front / 1000) << frontDifferent << " of " << front << " pixels of the front copy differ";
        EXPECT_LE(backgroundDifferent, background / 1000)
            << backgroundDifferent << " of " << background << " pixels of the background differ";
    }
    EXPECT_EQ(floorRed[0], 0);
    EXPECT_GT(floorRed[1], 3000);
}

}  // namespace
