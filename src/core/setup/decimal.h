// Decimal numbers as a person writes them in a setup: a sign, digits with or without
// a point, an exponent. Hexadecimal, inf, nan, a comma for the point, spaces and any
// other digits than 0 to 9 are not numbers here.
#pragma once

#include <string>

bool isDecimal(const std::string& text);

// The value of a text that isDecimal accepts, to the nearest float or double. A value
// too small for the type is a zero of its sign; one too large is infinite of its sign.
float decimalFloat(const std::string& text);
double decimalDouble(const std::string& text);

// Whether the value of a text that isDecimal accepts lies from low to high, inclusive,
// before it is rounded to a float or a double: one too small for a double still lies on
// its sign's side of zero ("-1e-400" is below 0).
bool decimalWithin(const std::string& text, double low, double high);
