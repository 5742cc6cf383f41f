// Aiming the spot at the centre, once from the menu and on every move of the light
// while it follows: its direction, as the frame places it, against the unit vector
// from the light to the origin that the test works out from the light's angles.
#include "viewer_test.h"

#include "core/model/commands.h"
#include "core/model/history.h"
#include "core/model/state.h"
#include "core/setup/setup_file.h"
#include "core/text/readout.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using SpotAimTest = ViewerTest;

// Within what a float of the direction holds.
constexpr double directionTolerance = 1e-6;

// The point of the light's sphere, negated and normalised.
void towardsCentre(double theta, double phi, double distance, double direction[3])
{
    const double t = theta * M_PI / 180, p = phi * M_PI / 180;
    const double position[3] = {std::cos(t) * std::cos(p) * distance, std::sin(p) * distance,
                                std::sin(t) * std::cos(p) * distance};
    const double length = std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]);
    for (int i = 0; i < 3; ++i) direction[i] = -position[i] / length;
}

void expectAimedAtCentre(const ViewerState& state, const std::string& what)
{
    double expected[3];
    towardsCentre(state.lightTheta, state.lightPhi, state.lightDistance, expected);
    const LightStruct placed = placedLight(state);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(placed.spotDirection[i], expected[i], directionTolerance) << what << ", " << i;
    // Within what the setup file takes back.
    for (double angle : {state.spotTheta, state.spotPhi}) {
        EXPECT_GE(angle, -360) << what;
        EXPECT_LE(angle, 360) << what;
    }
}

// From anywhere the light can be, straight above and below, over the top, at both
// ends of its distance and of its angles' range, positional or directional (whose
// place is the direction towards it, so the spot shines the other way along it).
TEST_F(SpotAimTest, AimTheSpotAtTheCentreShinesFromTheLightAtTheOrigin)
{
    const struct {
        double theta, phi;
        float distance, w;
    } places[] = {
        {0, 90, 1, 1},    {10, -90, 0.1f, 1}, {350, 30, 20, 1},  {-300, 135, 2, 1},
        {360, 300, 5, 1}, {-360, -360, 1, 1}, {181, 359, 0.5f, 1}, {120, 20, 3, 0},
    };
    for (const auto& p : places) {
        const std::string what = "light at " + std::to_string(p.theta) + ", " + std::to_string(p.phi) + ", " +
                                 std::to_string(p.distance) + ", w " + std::to_string(p.w);
        restartViewer();
        viewer.lightTheta = p.theta;
        viewer.lightPhi = p.phi;
        viewer.lightDistance = p.distance;
        viewer.light0.position[3] = p.w;
        viewer.spotTheta = 12;
        viewer.spotPhi = 34;
        const ViewerState before = viewer;
        menuChoice(menuAimSpot);
        expectAimedAtCentre(viewer, what);
        // One step, which gives the spot back whole.
        EXPECT_EQ(undoSteps(), 1u) << what;
        undoChange();
        EXPECT_EQ(viewer.spotTheta, 12) << what;
        EXPECT_EQ(viewer.spotPhi, 34) << what;
        EXPECT_EQ(std::memcmp(&viewer, &before, sizeof viewer), 0) << what;
    }
}

// The start-up spot shines from the light at the origin already, angles and all.
TEST_F(SpotAimTest, TheStartUpSpotIsAimedAtTheCentreAlready)
{
    menuChoice(menuAimSpot);
    EXPECT_EQ(viewer.spotTheta, 225);
    EXPECT_EQ(viewer.spotPhi, -45);
    EXPECT_EQ(undoSteps(), 0u);
}

// From the light at 1, 0, 0 (azimuth 0, elevation 0, distance 1, exact in floats) the
// spot turns to each pinned point, its angles the way from the light to it, as one
// step that the readout names; from the start-up light at the origin, as Aim the Spot
// at the Centre aims it. A directional light is aimed along its rays, wherever the pin.
TEST_F(SpotAimTest, AimTheSpotAtThePinnedPointShinesFromTheLightAtThePoint)
{
    const struct {
        double lightTheta, lightPhi;
        float w;
        Vector pin;
        double theta, phi;
    } cases[] = {
        {0, 0, 1, {0, 0, 0}, 180, 0},
        {0, 0, 1, {1, -1, 0}, 0, -90},
        {0, 0, 1, {1, 1, 1}, 90, 45},
        {0, 0, 1, {0, 0, 1}, 135, 0},
        {0, 0, 1, {0, 0, -1}, 225, 0},
        {0, 0, 1, {1 - std::sqrt(3.0), 1, 0}, 180, 30},
        {45, 45, 1, {0, 0, 0}, 225, -45},
        {45, 45, 0, {1, -0.65, 1}, 225, -45},
        {0, 30, 0, {-1, 0.25, 2}, 180, -30},
    };
    for (const auto& c : cases) {
        const std::string what = "light at " + std::to_string(c.lightTheta) + ", " + std::to_string(c.lightPhi) +
                                 ", w " + std::to_string(c.w) + ", pin at " + std::to_string(c.pin.x) + ", " +
                                 std::to_string(c.pin.y) + ", " + std::to_string(c.pin.z);
        restartViewer();
        viewer.lightTheta = c.lightTheta;
        viewer.lightPhi = c.lightPhi;
        viewer.light0.position[3] = c.w;
        viewer.spotTheta = 12;
        viewer.spotPhi = 34;
        viewer.pinned = 1;
        viewer.pinnedSurface = Surface::frontFloor;
        viewer.pinnedPoint = c.pin;
        const ViewerState before = viewer;
        menuChoice(menuAimSpotAtPin);
        EXPECT_NEAR(viewer.spotTheta, c.theta, 1e-5) << what;
        EXPECT_NEAR(viewer.spotPhi, c.phi, 1e-5) << what;
        EXPECT_EQ(readoutLines()[0], "Spot aimed at the pinned point") << what;
        EXPECT_EQ(undoSteps(), 1u) << what;
        undoChange();
        EXPECT_EQ(readoutLines()[0], "Undone: Spot aimed at the pinned point") << what;
        EXPECT_EQ(std::memcmp(&viewer, &before, sizeof viewer), 0) << what;
    }
}

// Nothing pinned: nothing changes, no step is kept, and the readout is told why.
TEST_F(SpotAimTest, WithoutAPinTheSpotKeepsItsAim)
{
    viewer.spotTheta = 12;
    const ViewerState before = viewer;
    menuChoice(menuAimSpotAtPin);
    EXPECT_EQ(std::memcmp(&viewer, &before, sizeof viewer), 0);
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(readoutLines()[0], "Nothing pinned to aim the spot at: F3 pins a point");
    ViewerState state = startupState;
    EXPECT_FALSE(aimSpotAtPinnedPoint(state));
    EXPECT_EQ(std::memcmp(&state, &startupState, sizeof state), 0);
}

// A line of a setup file read onto the state through the one way every change takes,
// as the typed line applies one.
bool typedLine(const char* line)
{
    return change({ChangeKind::none, nullptr, 0}, [line](ViewerState& s) {
        std::string reason;
        return readSetupLine(line, s, reason);
    });
}

// Every way of moving the light, each from a spot turned off the centre first (Ctrl+b,
// which turns the spot alone and is not undone by following): while the spot follows
// the light it shines at the centre afterwards; while it keeps its aim, as at
// start-up, its angles stay.
TEST_F(SpotAimTest, EveryMoveOfTheLightReaimsTheSpotOnlyWhileItFollows)
{
    const struct {
        const char* name;
        void (*move)();
    } moves[] = {
        {"Ctrl+Left", [] { specialKeyCommand(GLUT_KEY_LEFT, ctrlModifier); }},
        {"Ctrl+Right", [] { specialKeyCommand(GLUT_KEY_RIGHT, ctrlModifier); }},
        {"Ctrl+Up", [] { specialKeyCommand(GLUT_KEY_UP, ctrlModifier); }},
        {"Ctrl+Down", [] { specialKeyCommand(GLUT_KEY_DOWN, ctrlModifier); }},
        {"Ctrl+m", [] { keyboardCommand('m' - 96, ctrlModifier); }},
        {"Ctrl+n", [] { keyboardCommand('n' - 96, ctrlModifier); }},
        {"a typed azimuth", [] { EXPECT_TRUE(typedLine("light azimuth: 100")); }},
        {"a typed elevation", [] { EXPECT_TRUE(typedLine("light elevation: -80")); }},
        {"a typed distance", [] { EXPECT_TRUE(typedLine("light distance: 7")); }},
    };
    for (const int follows : {1, 0}) {
        for (const auto& m : moves) {
            const std::string what = std::string(m.name) + (follows ? ", following" : ", keeping its aim");
            restartViewer();
            if (follows) menuChoice(menuSpotFollowsLight);
            keyboardCommand('b' - 96, ctrlModifier);
            ASSERT_EQ(viewer.spotTheta, 227) << what;
            const ViewerState before = viewer;
            m.move();
            ASSERT_TRUE(viewer.lightTheta != before.lightTheta || viewer.lightPhi != before.lightPhi ||
                        viewer.lightDistance != before.lightDistance)
                << what << ": the light did not move";
            if (follows) {
                expectAimedAtCentre(viewer, what);
            } else {
                EXPECT_EQ(viewer.spotTheta, 227) << what;
                EXPECT_EQ(viewer.spotPhi, -45) << what;
            }
        }
    }
}

// What moves no light leaves the spot where it is while it follows: a drag (the
// camera), a turn of the spot itself, and a reload, which is a whole setup and holds
// the spot it says; an undo gives back the spot of the step before, and Reset Light
// the start-up spot exactly.
TEST_F(SpotAimTest, WhileFollowingTheSpotMovesWithTheLightAlone)
{
    menuChoice(menuSpotFollowsLight);
    mouseButtonCommand(toolkitLeftButton, toolkitButtonDown, 100, 100);
    mouseMotionCommand(140, 120);
    mouseButtonCommand(toolkitLeftButton, 1, 140, 120);
    EXPECT_EQ(viewer.cameraTheta, 50);
    keyboardCommand('v' - 96, ctrlModifier);
    EXPECT_EQ(viewer.spotTheta, 225);
    EXPECT_EQ(viewer.spotPhi, -43);

    EXPECT_TRUE(change({ChangeKind::setupReloaded, nullptr, 0}, [](ViewerState& s) {
        s.lightTheta = 100;
        s.spotTheta = 10;
        s.spotPhi = 20;
        return true;
    }));
    EXPECT_EQ(viewer.spotTheta, 10);
    EXPECT_EQ(viewer.spotPhi, 20);

    specialKeyCommand(GLUT_KEY_LEFT, ctrlModifier);
    EXPECT_EQ(viewer.lightTheta, 102);
    expectAimedAtCentre(viewer, "after Ctrl+Left");
    undoChange();
    EXPECT_EQ(viewer.lightTheta, 100);
    EXPECT_EQ(viewer.spotTheta, 10);
    EXPECT_EQ(viewer.spotPhi, 20);

    menuChoice(menuResetLight);
    EXPECT_EQ(viewer.spotFollowsLight, 1);
    EXPECT_EQ(viewer.spotTheta, 225);
    EXPECT_EQ(viewer.spotPhi, -45);

    menuChoice(menuSpotKeepsAim);
    EXPECT_EQ(viewer.spotFollowsLight, 0);
    specialKeyCommand(GLUT_KEY_UP, ctrlModifier);
    EXPECT_EQ(viewer.spotPhi, -45);
}

}  // namespace
