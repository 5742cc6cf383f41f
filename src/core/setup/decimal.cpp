#include "core/setup/decimal.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

// Whether a decimal number whose value the type cannot hold is too small for it
// rather than too large: its first significant digit stands below the units.
bool belowOne(const std::string& t)
{
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    // For "123" the place is 2, for "0.002" it is -3.
    long long place = 0;  // the power of ten of the first significant digit
    long long fractionDigits = 0;
    bool found = false;
    bool afterPoint = false;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) ++fractionDigits;
        if (!found && t[i] != '0') {
            found = true;
            place = afterPoint ? -fractionDigits : 0;
        } else if (found && !afterPoint) {
            ++place;
        }
    }
    // Zeros alone count as small, whatever the exponent.
    if (!found) return true;
    // Digits stop being added once this reaches 1000000000, so it stays below ten times that and
    // cannot overflow.
    long long exponent = 0;
    if (i < t.size()) {
        ++i;
        const bool negative = t[i] == '-';
        if (t[i] == '+' || t[i] == '-') ++i;
        // An exponent of more digits than this says the same.
        for (; i < t.size(); ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (t[i] - '0');
        if (negative) exponent = -exponent;
    }
    // "0.002e-400" gives -403, too small; "123e400" gives 402, too large. The sign suffices
    // because values near 1 always fit.
    return place + exponent < 0;
}

template <typename T>
T decimalValue(const std::string& t)
{
    // std::from_chars takes a leading minus but no plus, so the plus is skipped.
    const char* begin = t.c_str() + (t[0] == '+' ? 1 : 0);
    T value = 0;
    const std::from_chars_result r = std::from_chars(begin, t.c_str() + t.size(), value);
    // Out of range leaves value unchanged, so it is set here: "-1e-400" becomes -0, "1e400"
    // infinity.
    if (r.ec == std::errc::result_out_of_range) {
        const T magnitude = belowOne(t) ? T(0) : std::numeric_limits<T>::infinity();
        value = t[0] == '-' ? -magnitude : magnitude;
    }
    return value;
}

}  // namespace

bool isDecimal(const std::string& t)
{
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and an empty text
    // fail.
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        // An exponent mark needs a digit after it: "1e" and "1e+" are refused.
        if (i == start) return false;
    }
    // Anything left over, as in "1.2.3" or "0x10", refuses the text.
    return i == t.size();
}

// Converts straight to float, which avoids rounding twice and applies float's own range: "1e39" is
// infinite here but finite as a double.
float decimalFloat(const std::string& text) { return decimalValue<float>(text); }

double decimalDouble(const std::string& text) { return decimalValue<double>(text); }

bool decimalWithin(const std::string& text, double low, double high)
{
    double value = decimalDouble(text);
    if (value == 0) {
        std::size_t i = 0;
        for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i)
            if (text[i] >= '1' && text[i] <= '9') break;
        const bool nonzero = i < text.size() && text[i] != 'e' && text[i] != 'E';
        if (nonzero) value = text[0] == '-' ? -std::numeric_limits<double>::denorm_min()
                                            : std::numeric_limits<double>::denorm_min();
    }
    return value >= low && value <= high;
}
