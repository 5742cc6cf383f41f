// The settings reports checked against the limits that the editors keep: every line
// in its place, every value a finite number within its bounds.
#pragma once

#include <string>
#include <vector>

// The headings of F3's account of the pixel under the pointer, which comes only while
// the pointer is in the window, and of F12's setup code.
extern const char* const pointerColourHeading;
extern const char* const setupCodeHeading;

// What is wrong with a report (its lines without the closing empty line), or an
// empty string when it is one of the four reports, F3's or F12's, with every value
// in bounds.
std::string reportProblem(const std::vector<std::string>& lines);
