#include "core/numbers/number_text.h"
#include "viewer_test.h"

#include "core/model/commands.h"
#include "core/text/report.h"
#include "core/model/state.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

TEST(FormatValue, PrintsLikeAStreamWithThreeExponentDigits)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0f, "0"},
        {1, "1"},
        {0.2f, "0.2"},
        {180, "180"},
        {1000, "1000"},
        {-0.5f, "-0.5"},
        {0.70710677f, "0.707107"},
        {std::ldexp(1.0f, -26), "1.49012e-008"},
        {1e-10f, "1e-010"},
        {123456, "123456"},
        {1234567, "1.23457e+006"},
        {1e20f, "1e+020"},
        {-3.25e38f, "-3.25e+038"},
        {1e-45f, "1.4013e-045"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatValue(c.value), c.text) << c.text;
}

// A negative zero is written as the zero it equals in every form a report, a setup or
// the setup code takes.
TEST(NumberText, NoFormWritesMinusZero)
{
    EXPECT_EQ(shortestText(-0.0f), "0");
    EXPECT_EQ(shortestText(-0.0), "0");
    EXPECT_EQ(decimalText(-0.0, 4), "0");
    EXPECT_EQ(briefText(-0.0, 4), "0");
    EXPECT_EQ(briefText(-0.00001, 4), "0");
    EXPECT_EQ(shortestText(-1e-45f), "-1.4013e-45");
}

std::string text(void (*write)(std::ostream&))
{
    std::ostringstream out;
    write(out);
    return out.str();
}

using ReportTest = ViewerTest;

TEST_F(ReportTest, InitialStateReports)
{
    // The report places the light from its angles and distance, not from the position
    // and direction that the light's record holds (what an earlier frame left there).
    const float elsewhere[4] = {3, -2, 7, 1};
    std::memcpy(viewer.light0.position, elsewhere, sizeof elsewhere);
    std::memcpy(viewer.light0.spotDirection, elsewhere, 3 * sizeof(float));

    EXPECT_EQ(text(writeSceneAmbient),
              "Scene Ambient Color \n"
              "Scene Ambient Color: 0.2, 0.2, 0.2, 1\n\n");
    EXPECT_EQ(text(writeBackground),
              "Background Color \n"
              "Background Color: 0, 0, 0, 1\n\n");
    EXPECT_EQ(text(writeMaterial),
              "Materials Structure \n"
              "ambient: 0.3, 0, 0, 1\n"
              "diffuse: 0.6, 0, 0, 1\n"
              "specular: 0.8, 0.6, 0.6, 1\n"
              "emission: 0, 0, 0, 1\n"
              "shininess: 32\n\n");
    // The light stands at angles 45, 45 and distance 1: x and z are cos 45 * cos 45 = 0.5 and y is
    // sin 45 = 0.707107. The spot angles 225, -45 give the opposite vector.
    EXPECT_EQ(text(writeLight),
              "Light Structure \n"
              "ambient: 0, 0, 0, 1\n"
              "diffuse: 1, 1, 1, 1\n"
              "specular: 1, 1, 1, 1\n"
              "spot cutoff: 180\n"
              "spot exponent: 0\n"
              "spot attenuation: 1, 0, 0\n"
              "position: 0.5, 0.707107, 0.5, 1\n"
              "direction: -0.5, -0.707107, -0.5\n\n");
}

TEST_F(ReportTest, ReportsShowTheStoredValues)
{
    for (int i = 0; i < 3; ++i) keyboardCommand('q', 0);
    for (int i = 0; i < 1000; ++i) keyboardCommand('|', 0);
    keyboardCommand('G', 0);
    viewer.light0.spotCutoff = 1;
    viewer.light0.linearAttenuation = 20;
    viewer.lightPhi = -0.0;  // the light's height is sin(-0) = -0

    const std::string material = text(writeMaterial);
    EXPECT_NE(material.find("\nambient: 1.49012e-008, 0, 0, 1\n"), std::string::npos) << material;
    EXPECT_NE(material.find("\nshininess: 1000\n\n"), std::string::npos) << material;
    EXPECT_EQ(text(writeBackground), "Background Color \nBackground Color: 0.1, 0, 0, 1\n\n");
    const std::string light = text(writeLight);
    EXPECT_NE(light.find("\nspot cutoff: 1\n"), std::string::npos) << light;
    EXPECT_NE(light.find("\nspot attenuation: 1, 20, 0\n"), std::string::npos) << light;
    EXPECT_NE(light.find("\nposition: 0.707107, 0, 0.707107, 1\n"), std::string::npos) << light;
}

// Reset Light puts the light back where it starts, and F10 says so before any frame.
TEST_F(ReportTest, F10AfterResetLightPrintsTheStartingPlace)
{
    // Five steps of 2 degrees raise the light from 45 to 55: y is sin 55 = 0.819152, x and z are
    // cos 55 * cos 45 = 0.40558. This proves that the light has moved before the reset.
    for (int i = 0; i < 5; ++i) specialKeyCommand(specialUp, ctrlModifier);
    EXPECT_NE(text(writeLight).find("\nposition: 0.40558, 0.819152, 0.40558, 1\n"), std::string::npos)
        << text(writeLight);
    menuChoice(menuResetLight);
    EXPECT_NE(text(writeLight).find("\nposition: 0.5, 0.707107, 0.5, 1\n"), std::string::npos) << text(writeLight);
}

}  // namespace
