// The settings reports checked against the limits that the editors keep: every line
// in its place, every value a finite number within its bounds.
#pragma once

#include <string>
#include <vector>

// What is wrong with a report (its lines without the closing empty line), or an
// empty string when it is one of the four reports and every value is in bounds.
std::string reportProblem(const std::vector<std::string>& lines);
