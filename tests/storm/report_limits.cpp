#include "storm/report_limits.h"

#include <cmath>
#include <cstdlib>

namespace {

struct LineRule {
    const char* label;
    int values;
    double low, high;
};

struct ReportRule {
    const char* heading;
    std::vector<LineRule> lines;
};

// The light's position lies on a sphere of radius lightDistance (at most 20), its
// spot direction is a unit vector.
const ReportRule reportRules[] = {
    {"Scene Ambient Color ", {{"Scene Ambient Color: ", 4, 0, 1}}},
    {"Background Color ", {{"Background Color: ", 4, 0, 1}}},
    {"Materials Structure ",
     {{"ambient: ", 4, 0, 1},
      {"diffuse: ", 4, 0, 1},
      {"specular: ", 4, 0, 1},
      {"emission: ", 4, 0, 1},
      {"shininess: ", 1, 1, 1000}}},
    {"Light Structure ",
     {{"ambient: ", 4, 0, 1},
      {"diffuse: ", 4, 0, 1},
      {"specular: ", 4, 0, 1},
      {"spot cutoff: ", 1, 1, 180},
      {"spot exponent: ", 1, 0, 10},
      {"spot attenuation: ", 3, 0, 20},
      {"position: ", 4, -20, 20},
      {"direction: ", 3, -1, 1}}},
};

std::string lineProblem(const std::string& line, const LineRule& rule)
{
    const std::string label = rule.label;
    if (line.compare(0, label.size(), label) != 0) return "expected \"" + label + "...\"";
    const char* p = line.c_str() + label.size();
    for (int i = 0; i < rule.values; ++i) {
        if (i > 0) {
            if (p[0] != ',' || p[1] != ' ') return "expected \", \" before value " + std::to_string(i + 1);
            p += 2;
        }
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p || !std::isfinite(value)) return "value " + std::to_string(i + 1) + " is no number";
        if (value < rule.low || value > rule.high) return "value " + std::to_string(i + 1) + " is out of bounds";
        p = end;
    }
    if (*p != '\0') return "more than " + std::to_string(rule.values) + " values";
    return "";
}

}  // namespace

std::string reportProblem(const std::vector<std::string>& lines)
{
    if (lines.empty()) return "an empty report";
    for (const ReportRule& rule : reportRules) {
        if (lines[0] != rule.heading) continue;
        if (lines.size() != rule.lines.size() + 1)
            return "\"" + lines[0] + "\" with " + std::to_string(lines.size()) + " lines";
        for (std::size_t i = 0; i < rule.lines.size(); ++i) {
            const std::string problem = lineProblem(lines[i + 1], rule.lines[i]);
            if (!problem.empty()) return "\"" + lines[i + 1] + "\": " + problem;
        }
        return "";
    }
    return "unknown heading \"" + lines[0] + "\"";
}
