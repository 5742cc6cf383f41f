// The numbers a setup line accepts, and the value each reads as: to the nearest float
// or double, a zero of its sign below the type's least, infinite above its most.
#include "core/setup/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(DecimalTest, WhatIsADecimalNumber)
{
    const char* const numbers[] = {
        "0", "+0", "-0", "7", "1.", ".5", "-.5", "+50", "0640.0", "1e3", "1E-3", "1e+3", "2.5e-7",
        "99999999999999999999999999999999999999999", "1e2147483648", "0.000000014901161193847656",
    };
    for (const char* t : numbers) EXPECT_TRUE(isDecimal(t)) << t;

    const char* const notNumbers[] = {
        "", " ", "+", "-", ".", "-.", "e3", ".e1", "1e", "1e+", "1e-", "1e5.0", "1.2.3", "1..0", "+-1", "--1",
        " 1", "1 ", "1 0", "0x10", "0X10", "0x1p-2", "inf", "-inf", "infinity", "nan", "NaN", "0,5", "0.5f",
        "1_000", "1'000", "\xd9\xa1" /* an Arabic-Indic one */, "\xc2\xa0" "1" /* after a no-break space */,
    };
    for (const char* t : notNumbers) EXPECT_FALSE(isDecimal(t)) << t;
}

// Bit for bit, so that a zero's sign counts.
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const float floatInfinity = std::numeric_limits<float>::infinity();
const double doubleInfinity = std::numeric_limits<double>::infinity();

TEST(DecimalTest, EachReadsAsTheNearestFloatAndDouble)
{
    const struct {
        const char* text;
        float asFloat;
        double asDouble;
    } cases[] = {
        {"0.1", 0.1f, 0.1},
        {"+50", 50, 50},
        {"1e3", 1000, 1000},
        {"-0", -0.0f, -0.0},
        {"0.000000014901161193847656", std::ldexp(1.0f, -26), 0.000000014901161193847656},
        {"360.00000000000006", 360, 360 + std::ldexp(1.0, -44)},
        {"1e-45", std::ldexp(1.0f, -149), 1e-45},  // the least float, a subnormal
        {"-1e-40", -1e-40f, -1e-40},
        {"3.4028235e38", 3.4028235e38f, 3.4028235e38},  // the most a float holds
        // Beyond a float's range either way, within a double's.
        {"3.4028236e38", floatInfinity, 3.4028236e38},
        {"-1e39", -floatInfinity, -1e39},
        {"99999999999999999999999999999999999999999", floatInfinity, 1e41},
        {"1e-50", 0.0f, 1e-50},
        {"-1e-50", -0.0f, -1e-50},
        {"7e-46", 0.0f, 7e-46},  // below half the least float
        // Beyond a double's range too.
        {"1e400", floatInfinity, doubleInfinity},
        {"-1e400", -floatInfinity, -doubleInfinity},
        {"1e-400", 0.0f, 0.0},
        {"-1e-400", -0.0f, -0.0},
        {"1e2147483648", floatInfinity, doubleInfinity},
        {"1e-2147483649", 0.0f, 0.0},
        // Too large or too small by where the first digit stands and the exponent
        // together, not by either alone.
        {"0.00001e400", floatInfinity, doubleInfinity},
        {"100000e-330", 0.0f, 0.0},
        {"0.0001e310", floatInfinity, 1e306},
        {"1000e-310", 0.0f, 1e-307},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(same(decimalFloat(c.text), c.asFloat)) << c.text << " as a float: " << decimalFloat(c.text);
        EXPECT_TRUE(same(decimalDouble(c.text), c.asDouble)) << c.text << " as a double: " << decimalDouble(c.text);
    }
}

// Before any rounding: a value too small for a double still lies on its sign's side of
// zero, and one that rounds onto a limit from beyond it lies outside.
TEST(DecimalTest, WithinLimitsBeforeRounding)
{
    const struct {
        const char* text;
        double low, high;
        bool within;
    } cases[] = {
        {"0", 0, 1, true},
        {"-0", 0, 1, true},
        {"-0.000e5", 0, 1, true},
        {"1e-300", 0, 1, true},
        {"1e-400", 0, 1, true},
        {"-1e-300", 0, 1, false},
        {"-1e-400", 0, 1, false},
        {"-0.0000001e-400", 0, 1, false},
        {"1e-400", -1, 0, false},
        {"-1e-400", -1, 0, true},
        {"1", 0, 1, true},
        {"1.0000000001", 0, 1, false},
        {"0.1", 0.1, 20, true},
        {"0.0999999999", 0.1, 20, false},
        {"-360.00000000001", -360, 360, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalWithin(c.text, c.low, c.high), c.within) << c.text << " in " << c.low << " to " << c.high;
}

}  // namespace
