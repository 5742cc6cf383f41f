#include "storm/report_limits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The limits that the editors keep, written out here: colours 0 to 1, a shininess of
// 1 to 1000, a cutoff of 1 to 180, an exponent of 0 to 10 and attenuation factors of 0
// to 20. The light's position lies on a sphere of the light's distance, at most 20,
// and its w is 0 or 1; its spot direction is a unit vector.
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

// F3's: the pixel, the surface and, but over the background or the readout, the four
// terms and their sum; the colour on screen and, where a pinned vector covers the
// pixel, the vector's; then, over a surface, the screen's depth,
// the vertices and the equation, each a "label: values" line. The terms are colours of
// 0 to 1 each, so their sum lies in 0 to 4. No line ends in a space.
std::string pointerColourProblem(const std::vector<std::string>& all)
{
    // The view's line, where the view is not OpenGL's, and the difference view's two
    // colours and their difference are checked for their form, then set aside.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].empty() && all[i].back() == ' ') return "\"" + all[i] + "\": ends in a space";
        const bool viewLine = i == 2 && all[i].rfind("view: ", 0) == 0;
        const bool differenceLine = all[i].rfind("OpenGL's on screen: ", 0) == 0 ||
                                    all[i].rfind("the equation's on screen: ", 0) == 0 ||
                                    all[i].rfind("difference on screen: ", 0) == 0;
        if (differenceLine && (all[i].find("nan") != std::string::npos || all[i].find("inf") != std::string::npos))
            return "\"" + all[i] + "\": not a number";
        if (!viewLine && !differenceLine) lines.push_back(all[i]);
    }
    if (lines.size() < 4) return "\"" + lines[0] + "\" with " + std::to_string(lines.size()) + " lines";
    std::string problem = lineProblem(lines[1], {"pixel: ", 2, 0, 1e5});
    if (!problem.empty()) return "\"" + lines[1] + "\": " + problem;
    const std::string surfaces[] = {"surface: front sphere", "surface: front torus", "surface: front cube",
                                    "surface: front cone",   "surface: brass sphere", "surface: brass torus",
                                    "surface: brass cube",   "surface: brass cone",   "surface: light marker",
                                    "surface: front floor",  "surface: brass floor",  "surface: background",
                                    "surface: readout"};
    if (std::find(std::begin(surfaces), std::end(surfaces), lines[2]) == std::end(surfaces))
        return "\"" + lines[2] + "\": no surface";
    const bool bare = lines[2] == "surface: background" || lines[2] == "surface: readout";
    std::vector<LineRule> rules = {{"on screen: ", 3, 0, 1}};
    if (!bare)
        rules = {{"emission: ", 3, 0, 1}, {"ambient: ", 3, 0, 1}, {"diffuse: ", 3, 0, 1},
                 {"specular: ", 3, 0, 1}, {"sum: ", 3, 0, 4},     {"on screen: ", 3, 0, 1}};
    // Where a pinned vector crosses the pixel, its colour there follows.
    const char* const covering = "covered on screen by a pinned vector: ";
    if (lines.size() > rules.size() + 3 && lines[rules.size() + 3].rfind(covering, 0) == 0)
        rules.push_back({covering, 3, 0, 1});
    if ((bare && lines.size() != rules.size() + 3) || lines.size() < rules.size() + 3)
        return "\"" + lines[0] + "\" over the " + lines[2].substr(9) + " with " + std::to_string(lines.size()) +
               " lines";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        problem = lineProblem(lines[i + 3], rules[i]);
        if (!problem.empty()) return "\"" + lines[i + 3] + "\": " + problem;
    }
    for (std::size_t i = rules.size() + 3; i < lines.size(); ++i)
        if (lines[i].find(": ") == std::string::npos || lines[i].find("nan") != std::string::npos ||
            lines[i].find("inf") != std::string::npos)
            return "\"" + lines[i] + "\": no label and values";
    return "";
}

// F12's: one braced block of statements, with the loops of a subdivided cube and the
// floor, and comments, inside it.
std::string setupCodeProblem(const std::vector<std::string>& lines)
{
    if (lines.size() < 3 || lines[1] != "{" || lines.back() != "}") return "the setup code is no braced block";
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t text = line.find_first_not_of(' ');
        const bool indented = line.rfind("    ", 0) == 0 && text != std::string::npos;
        const char last = line.empty() ? '\0' : line.back();
        const bool statement = last == ';' || last == '{' || last == '}' ||
                               (indented && (line.compare(text, 5, "for (") == 0 ||
                                             (line.compare(text, 2, "/*") == 0 && line.size() >= 2 &&
                                              line.compare(line.size() - 2, 2, "*/") == 0)));
        if (!indented || !statement) return "\"" + line + "\": no statement";
    }
    return "";
}

}  // namespace

const char* const pointerColourHeading = "Colour Under Pointer";
const char* const setupCodeHeading = "/* Tavrosk setup: the OpenGL state that the front copy is drawn with */";

std::string reportProblem(const std::vector<std::string>& lines)
{
    if (lines.empty()) return "an empty report";
    if (lines[0] == pointerColourHeading) return pointerColourProblem(lines);
    if (lines[0] == setupCodeHeading) return setupCodeProblem(lines);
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
