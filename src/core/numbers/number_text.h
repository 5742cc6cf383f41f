// Numbers as text, each form once: the reports' six digits, the shortest text that
// reads back to the same value, a C literal, and a fixed number of decimals. None of
// them writes "-0": a negative zero is written as the zero it equals.
#pragma once

#include <string>

// A float as a C++ stream prints it by default (six significant digits, trailing
// zeros dropped, exponent form only for very large or small magnitudes), but with an
// exponent of at least three digits: 2^-26 is "1.49012e-008".
std::string formatValue(float value);

// A value with as few significant digits as read back to the same float or double
// (0.3f is "0.3", 90.00001f "90.00001"), as a setup prints it.
std::string shortestText(float value);
std::string shortestText(double value);

// A float as a C literal that reads back to it: "0.3f", "180.0f", "1e-08f".
std::string floatLiteral(float value);

// Whole numbers as they are, the rest to this many decimals; never "-0.0000".
std::string decimalText(double value, int places);

// At most this many decimals, trailing zeros dropped: 0.3, 0.33, 1, 0.
std::string briefText(double value, int places);
