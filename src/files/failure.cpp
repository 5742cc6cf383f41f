/*
 * Turns a failure's message into a single line and writes it to standard error.
 */
#include "failure.h"

#include <cstdio>

std::string oneLine(const std::string& text)
{
    static const char hexDigits[] = "0123456789abcdef";
    std::string line;
    for (const char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and get escaped; unsigned, UTF-8
        // text passes unchanged.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            line += "\\x";
            // The byte 0x1b gives 1 from its high half and b from its low one.
            line += hexDigits[byte >> 4];
            line += hexDigits[byte & 0xf];
        }
    }
    return line;
}

std::string failureLine(const Failure& failure) { return "tavrosk: " + oneLine(failure.message) + "\n"; }

void printFailure(const Failure& failure) { std::fputs(failureLine(failure).c_str(), stderr); }
