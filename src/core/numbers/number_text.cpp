#include "core/numbers/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// A negative zero reads as the zero it equals: no text shows "-0".
std::string formatValue(float value)
{
    value += 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    std::string s = text;
    // glibc writes at least two exponent digits; pad to three.
    const std::string::size_type e = s.find('e');
    if (e != std::string::npos) {
        const std::string::size_type digits = e + 2;  // after the sign
        while (s.size() - digits < 3) s.insert(digits, "0");
    }
    return s;
}

namespace {

template <typename T>
bool sameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// In the reports' general notation; to_chars and from_chars ignore the locale, so
// the text never holds a decimal comma.
template <typename T>
std::string shortestOf(T value)
{
    value += T(0);
    char text[64];
    const int maxDigits = std::numeric_limits<T>::max_digits10;
    for (int digits = 6;; ++digits) {
        const std::to_chars_result end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
        T back = 0;
        std::from_chars(text, end.ptr, back);
        if (sameBits(back, value) || digits >= maxDigits) return std::string(text, end.ptr);
    }
}

}  // namespace

std::string shortestText(float value) { return shortestOf(value); }
std::string shortestText(double value) { return shortestOf(value); }

std::string floatLiteral(float value)
{
    // Nine significant digits always read back; fewer often do. An exponent only
    // where a plain number would be long (180 is "180", not "1.8e+02").
    value += 0.0f;
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e7);
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const bool exponent = std::strchr(text, 'e') != nullptr;
        if (std::strtof(text, nullptr) == value && !(plain && exponent)) break;
    }
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

std::string decimalText(double value, int places)
{
    if (value == 0) return "0";
    // The attenuation where all three of its factors are 0, and what it multiplies.
    if (std::isinf(value)) return value > 0 ? "unbounded" : "-unbounded";
    if (value == std::floor(value) && std::fabs(value) < 1e9) return std::to_string(static_cast<long long>(value));
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string s = text;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string briefText(double value, int places)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}
