// A seeded random stream of real X events (character keys and special keys with
// every mix of modifiers, left drags, middle clicks) through the real program:
// afterwards it still draws, still answers F7 to F10, and every value that its
// edits clamp is within its limits.
#include "viewer_fixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

namespace {

using SoakTest = ViewerTest;

// The seed comes from TAVROSK_SOAK_SEED when given, so a failure reproduces.
unsigned soakSeed()
{
    const char* text = std::getenv("TAVROSK_SOAK_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// Every key of the bindings and some that have none. Never the right button, which
// opens the menu with Quit in it.
const unsigned long characterKeys[] = {
    XK_a, XK_b, XK_c, XK_d, XK_e, XK_f, XK_g, XK_h, XK_i, XK_j, XK_k, XK_l, XK_m,
    XK_n, XK_o, XK_p, XK_q, XK_r, XK_s, XK_t, XK_u, XK_v, XK_w, XK_x, XK_y, XK_z,
    XK_bracketleft, XK_bracketright, XK_backslash, XK_minus, XK_plus, XK_equal, XK_1,
    XK_space, XK_slash, XK_KP_Add, XK_KP_Subtract};
// F1 and F2 write their files into the program's own temporary directory.
const unsigned long specialKeys[] = {
    XK_Left, XK_Right, XK_Up, XK_Down, XK_F1, XK_F2, XK_F3, XK_F4, XK_F5, XK_F6, XK_F7,
    XK_F8, XK_F9, XK_F10, XK_F11, XK_F12, XK_Home, XK_End, XK_Insert};
// Page Up and Page Down, which make the mesh finer and coarser, are left out: at its
// finest a frame takes half a second on a software renderer, which is the mesh's
// cost (make bench), not a fault that a soak looks for.

// The numbers of a report line "label: a, b, c".
std::vector<double> values(const std::string& line)
{
    std::vector<double> numbers;
    const std::string::size_type colon = line.find(": ");
    if (colon == std::string::npos) return numbers;
    std::istringstream text(line.substr(colon + 2));
    std::string item;
    while (std::getline(text, item, ',')) numbers.push_back(std::strtod(item.c_str(), nullptr));
    return numbers;
}

// The line of the report that starts with the label, its numbers each within
// [low, high], and count of them.
void expectLine(const std::vector<std::string>& report, std::size_t index, const std::string& label,
                std::size_t count, double low, double high)
{
    ASSERT_LT(index, report.size()) << "no line " << label;
    const std::string& line = report[index];
    ASSERT_EQ(line.compare(0, label.size() + 2, label + ": "), 0) << line;
    const std::vector<double> numbers = values(line);
    ASSERT_EQ(numbers.size(), count) << line;
    for (double v : numbers) {
        EXPECT_GE(v, low) << line;
        EXPECT_LE(v, high) << line;
    }
}

double length(const std::vector<double>& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

TEST_F(SoakTest, RandomEventsLeaveAnAnsweringProgramWithinItsLimits)
{
    const unsigned seed = soakSeed();
    std::cout << "soak seed " << seed << " (TAVROSK_SOAK_SEED=" << seed << " repeats it)" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t n) { return static_cast<int>(random() % n); };
    const auto inside = [&] { return 10 + pick(480); };

    // Each check waits for a frame after everything sent, then takes what the storm's
    // own F7 to F10 printed (all of it out, now that the frame after them is drawn),
    // and asks for one more report.
    const auto check = [&](int sent) {
        RgbImage image;
        ASSERT_TRUE(waitForRedraw(x, window, image)) << "no frame after event " << sent;
        const std::string printed = takeStdout(program);
        const bool whole = printed.empty() || (printed.size() >= 2 && printed.substr(printed.size() - 2) == "\n\n");
        ASSERT_TRUE(whole) << "a report cut short: " << printed;
        EXPECT_EQ(report(XK_F7).size(), 2u) << "after event " << sent;
    };

    const int events = 1500;
    int sent = 0, nextCheck = 100;
    const auto start = std::chrono::steady_clock::now();
    while (sent < events) {
        const unsigned modifiers = static_cast<unsigned>(pick(8));
        // Runs of one key drive its value into its limit.
        const int presses = pick(4) == 0 ? 2 + pick(20) : 1;
        const int kind = pick(20);
        if (kind < 9) {
            const unsigned long key = characterKeys[pick(std::size(characterKeys))];
            for (int i = 0; i < presses; ++i) press(key, modifiers);
            sent += presses;
        } else if (kind < 14) {
            const unsigned long key = specialKeys[pick(std::size(specialKeys))];
            for (int i = 0; i < presses; ++i) press(key, modifiers);
            sent += presses;
        } else if (kind < 18) {
            drag(x, window, 1, inside(), inside(), inside(), inside(), 1 + pick(8));
            ++sent;
        } else {
            click(x, window, inside(), inside(), 2);
            ++sent;
        }
        if (HasFatalFailure()) return;
        // Keeps the program's queue short, and finds the events after which it stopped.
        if (sent >= nextCheck) {
            check(sent);
            if (HasFatalFailure()) return;
            nextCheck += 100;
        }
    }
    check(sent);
    if (HasFatalFailure()) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << sent << " events in " << seconds << " s" << std::endl;

    const Reports reports = allReports();
    const auto& [ambient, backgroundColour, material, light] = reports;

    ASSERT_EQ(ambient.size(), 2u);
    expectLine(ambient, 1, "Scene Ambient Color", 4, 0, 1);
    ASSERT_EQ(backgroundColour.size(), 2u);
    expectLine(backgroundColour, 1, "Background Color", 4, 0, 1);

    ASSERT_EQ(material.size(), 6u);
    for (std::size_t i = 1; i <= 4; ++i) {
        const std::string labels[] = {"ambient", "diffuse", "specular", "emission"};
        expectLine(material, i, labels[i - 1], 4, 0, 1);
    }
    expectLine(material, 5, "shininess", 1, 1, 1000);

    ASSERT_EQ(light.size(), 9u);
    for (std::size_t i = 1; i <= 3; ++i) {
        const std::string labels[] = {"ambient", "diffuse", "specular"};
        expectLine(light, i, labels[i - 1], 4, 0, 1);
    }
    expectLine(light, 4, "spot cutoff", 1, 1, 180);
    expectLine(light, 5, "spot exponent", 1, 0, 10);
    expectLine(light, 6, "spot attenuation", 3, 0, 20);
    // The light stays between 0.1 and 20 from the origin, and the spot direction is
    // a unit vector.
    expectLine(light, 7, "position", 4, -20, 20);
    expectLine(light, 8, "direction", 3, -1, 1);
    if (HasFatalFailure()) return;
    const double distance = length(values(light[7]));
    EXPECT_GE(distance, 0.1 - 1e-6);
    EXPECT_LE(distance, 20 + 1e-5);
    EXPECT_NEAR(length(values(light[8])), 1, 1e-5);
}

}  // namespace
