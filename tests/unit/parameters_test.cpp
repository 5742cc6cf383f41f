// The table of parameters is the one place of each parameter's names and limits: the
// keys that step it, the setup line that sets it and the readout that names it all
// reach the same bounds.
#include "viewer_test.h"

#include "core/model/bindings.h"
#include "core/model/commands.h"
#include "core/model/parameters.h"
#include "core/text/readout.h"
#include "core/text/report.h"
#include "core/setup/setup_file.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using ParameterTableTest = ViewerTest;

std::vector<const Binding*> keysOf(const Parameter& p)
{
    std::vector<const Binding*> keys;
    for (BindingTable table : {keyboardBindings(), specialBindings()})
        for (std::size_t i = 0; i < table.count; ++i)
            if (table.rows[i].edit == &p) keys.push_back(&table.rows[i]);
    return keys;
}

// The row's setup line with every value the same, over the start-up state.
bool setupTakes(const Parameter& p, const std::string& value, std::string& message)
{
    std::string line = p.setupName + std::string(": ");
    for (int i = 0; i < p.count; ++i) line += (i > 0 ? ", " : "") + value;
    const std::string text = std::string(setupHeader) + "\n" + line + "\n";
    ViewerState setup;
    return parseSetup(text.data(), text.size(), setupFileName, startupState, setup, message);
}

std::string exact(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// A value as a setup line writes it: a row of words by its word.
std::string setupText(const Parameter& p, double v)
{
    if (p.kind == ParameterKind::words) return p.words[static_cast<int>(v - p.min)];
    return exact(v);
}

TEST_F(ParameterTableTest, TheRowsAreInTheirIdsOrderWithNamesOfTheirOwn)
{
    const ParameterTable table = parameterTable();
    for (std::size_t i = 0; i < table.count; ++i) {
        const Parameter& p = table.rows[i];
        EXPECT_EQ(static_cast<std::size_t>(p.id), i) << p.label;
        EXPECT_EQ(&parameter(p.id), &p) << p.label;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_STRNE(p.label, table.rows[j].label);
            EXPECT_STRNE(p.setupName, table.rows[j].setupName);
        }
    }
}

// Stepped past either end by its keys, a value stops at the row's bound, which a
// setup line may hold and the float beyond it may not; an angle that wraps stays in
// 0 to 360, both of which a setup may hold. The readout's headline names the value.
TEST_F(ParameterTableTest, KeysAndSetupLinesReachTheSameLimitsAndTheReadoutNamesThem)
{
    const ParameterTable table = parameterTable();
    int keyed = 0;
    for (std::size_t r = 0; r < table.count; ++r) {
        const Parameter& p = table.rows[r];
        SCOPED_TRACE(p.label);
        std::string message;
        if (p.limit == Limit::clamp) {
            EXPECT_TRUE(setupTakes(p, setupText(p, p.min), message)) << message;
            EXPECT_TRUE(setupTakes(p, setupText(p, p.max), message)) << message;
            // The next value beyond each bound in the value's own type (a row of
            // words has no word beyond its ends: the setup tests refuse others).
            double below = std::nextafter(p.min, -INFINITY), above = std::nextafter(p.max, INFINITY);
            if (p.kind == ParameterKind::windowSize) below = p.min - 1, above = p.max + 1;
            if (p.kind == ParameterKind::angle)
                below = std::nextafter(double(p.min), -INFINITY), above = std::nextafter(double(p.max), INFINITY);
            if (p.kind != ParameterKind::words) {
                EXPECT_FALSE(setupTakes(p, exact(below), message));
                EXPECT_FALSE(setupTakes(p, exact(above), message));
            }
        } else if (p.limit == Limit::wrap) {
            EXPECT_TRUE(setupTakes(p, "0", message)) << message;
            EXPECT_TRUE(setupTakes(p, "360", message)) << message;
        }
        for (const Binding* key : keysOf(p)) {
            ++keyed;
            SCOPED_TRACE(key->help);
            restoreViewerState(startupSnapshot);
            const int presses = p.limit == Limit::clamp ? static_cast<int>((p.max - p.min) / p.step) + 3 : 400;
            for (int i = 0; i < presses; ++i) applyBinding(viewer, *key);
            const double v = parameterValue(viewer, p, key->part);
            if (p.limit == Limit::clamp) {
                EXPECT_EQ(v, key->sign > 0 ? double(p.max) : double(p.min));
                EXPECT_TRUE(setupTakes(p, setupText(p, v), message)) << message;
            } else {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 360);
            }
            viewerRun.lastChange = {ChangeKind::binding, key, 0};
            const std::string headline = readoutLines().front();
            EXPECT_EQ(headline.rfind(parameterName(p, key->part) + " ", 0), 0u) << headline;
        }
    }
    EXPECT_GT(keyed, 0);
}

}  // namespace
