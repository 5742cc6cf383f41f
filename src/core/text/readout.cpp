#include "core/text/readout.h"

#include "core/model/bindings.h"
#include "core/explain/no_effect.h"
#include "core/explain/pixel_terms.h"
#include "core/model/commands.h"
#include "core/model/menu_entries.h"
#include "core/numbers/number_text.h"
#include "core/text/report.h"
#include "core/model/parameters.h"
#include "core/model/run.h"
#include "core/model/state.h"
#include "core/setup/setup_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What OpenGL is sent for a stored value: the cutoff and the shininess as drawn, the
// rest as they are.
float drawnValue(ParameterId id, float stored)
{
    if (id == ParameterId::spotCutoff) return drawnSpotCutoff(stored);
    if (id == ParameterId::materialShininess) return drawnShininess(stored);
    return stored;
}

// A value as the reports print it, in six digits, which hide the residues of the
// single-precision steps (25 zooms in make a camera distance of 1.5000018, shown as
// 1.5); in full only where the six digits would be drawn otherwise than the value is
// (a cutoff of 90.00001 is drawn as 180, a cutoff of 90 as 90).
std::string shownValue(ParameterId id, float value)
{
    const std::string six = formatValue(value);
    const float read = std::strtof(six.c_str(), nullptr);
    return formatValue(drawnValue(id, read)) == formatValue(drawnValue(id, value)) ? six : shortestText(value);
}

// An angle as the reports print it (a double of a setup shows as the float it is near).
std::string angle(double a) { return formatValue(static_cast<float>(a)); }

// The rows whose values are words: a view, a mesh detail, on or off.
bool isWordRow(const Parameter& p) { return p.kind == ParameterKind::words || p.kind == ParameterKind::onOff; }

std::string valueText(const Parameter& p, double value)
{
    if (isWordRow(p)) return parameterWord(p, static_cast<int>(value));
    if (p.kind == ParameterKind::angle) return angle(value);
    return shownValue(p.id, static_cast<float>(value));
}

// ", drawn as 180" where OpenGL is sent a value that shows otherwise than the value
// shown.
std::string drawnAs(ParameterId id, float stored, const std::string& shown)
{
    const std::string drawn = formatValue(drawnValue(id, stored));
    return drawn == shown ? "" : ", drawn as " + drawn;
}

// A value with its limits, as the parameter's row keeps them, and for an angle that
// wraps beyond 180 the same direction between -180 and 180 (an elevation of 265 is
// one of -95).
std::string withLimits(const Parameter& p, int part)
{
    const double value = parameterValue(viewer, p, part);
    const std::string shown = valueText(p, value);
    std::string text = parameterName(p, part) + " " + shown;
    if (p.limit == Limit::wrap && std::fabs(value) > 180)
        text += ", or " + angle(value > 0 ? value - 360 : value + 360);
    std::string limits =
        p.limit == Limit::wrap ? "wraps at 0 and 360" : shortestText(p.min) + " to " + shortestText(p.max);
    if (p.kind == ParameterKind::onOff) {
        limits = "on or off";
    } else if (p.kind == ParameterKind::words) {
        const int last = static_cast<int>(p.max - p.min);
        if (p.limit == Limit::cycle) {
            limits = "";
            for (int i = 0; i <= last; ++i) limits += (i > 0 ? ", " : "") + std::string(p.words[i]);
        } else {
            limits = std::string(p.words[0]) + " to " + p.words[last];
        }
    }
    text += " (" + limits + ")";
    if (p.kind != ParameterKind::angle && !isWordRow(p)) text += drawnAs(p.id, static_cast<float>(value), shown);
    return text;
}

// "Spot Cutoff 178 to 180": a value that an undo or redo left, and the value now.
std::string fromTo(const Parameter& p, int part, double from)
{
    return parameterName(p, part) + " " + valueText(p, from) + " to " + valueText(p, parameterValue(viewer, p, part));
}

// A value of any row as the readout shows it: the light's type and the shade model
// by their words, the window's size in pixels.
std::string rowValueText(const Parameter& p, double value)
{
    if (p.kind == ParameterKind::lightType) return value == 0 ? "directional" : "positional";
    if (p.kind == ParameterKind::shadeModel) return value == static_cast<int>(ShadeModel::flat) ? "flat" : "smooth";
    if (p.kind == ParameterKind::windowSize) return std::to_string(static_cast<int>(value));
    return valueText(p, value);
}

// Every value of a row, parted by commas: "0.2, 0.4, 1, 1".
std::string rowValues(const Parameter& p, const double* values)
{
    std::string text;
    for (int i = 0; i < p.count; ++i) text += (i > 0 ? ", " : "") + rowValueText(p, values[i]);
    return text;
}

void valuesNow(const Parameter& p, double* values)
{
    for (int i = 0; i < p.count; ++i) values[i] = parameterValue(viewer, p, i);
}

// The caption as the state holds it: "Caption: Spot at 20 degrees", or "No caption".
std::string captionText()
{
    return viewer.caption[0] ? std::string("Caption: ") + viewer.caption : "No caption";
}

// What a typed line set: a row of one value as a key's change names it ("Spot Cutoff
// 20 (1 to 180)"), the others with every value and the row's limits ("Material
// Diffuse 0.2, 0.4, 1, 1 (0 to 1)", "Light Type directional (positional or
// directional)").
std::string typedText(const Parameter& p)
{
    if (p.kind == ParameterKind::text) return captionText();
    const bool choice = p.kind == ParameterKind::lightType || p.kind == ParameterKind::shadeModel;
    if (p.count == 1 && !choice) return withLimits(p, 0);
    double now[4];
    valuesNow(p, now);
    const std::string limits = p.kind == ParameterKind::lightType    ? "positional or directional"
                               : p.kind == ParameterKind::shadeModel ? "smooth or flat"
                                                                     : shortestText(p.min) + " to " + shortestText(p.max);
    return std::string(p.label) + " " + rowValues(p, now) + " (" + limits + ")";
}

// "Material Diffuse 0.2, 0.4, 1, 1 to 0.6, 0, 0, 1": the values that an undo or redo
// of a typed line left, and the values now.
std::string typedFromTo(const Parameter& p, const double* from)
{
    if (p.kind == ParameterKind::text) return captionText();
    double now[4];
    valuesNow(p, now);
    const std::string name = p.count == 1 ? parameterName(p, 0) : p.label;
    return name + " " + rowValues(p, from) + " to " + rowValues(p, now);
}

std::string menuChangeText(int value)
{
    const MenuEntry* entry = findMenuChoice(value);
    return entry ? entry->changeText : "";
}

// The pin as the state holds it: "Pinned front sphere at 0.1, 0.2, 0.3", to four
// decimals as F3 gives the point, or "Nothing pinned".
std::string pinText()
{
    if (!viewer.pinned) return "Nothing pinned";
    const Vector& p = viewer.pinnedPoint;
    return std::string("Pinned ") + surfaceName(viewer.pinnedSurface) + " at " + decimalText(p.x, 4) + ", " +
           decimalText(p.y, 4) + ", " + decimalText(p.z, 4);
}

std::string readoutModeText()
{
    return std::string("Readout ") + parameterWord(parameter(ParameterId::readout), static_cast<int>(viewer.readout));
}

// What an undo or redo changed back or again, as the step's change is named; a pin
// and the readout by what they are now.
std::vector<std::string> movedStep(const char* done)
{
    const std::string prefix = std::string(done) + ": ";
    const LastChange& lastChange = viewerRun.lastChange;
    switch (lastChange.step) {
    case ChangeKind::binding:
    case ChangeKind::valueDrag: {
        const Binding& b = *lastChange.binding;
        return {prefix + fromTo(*b.edit, b.part, lastChange.from[0])};
    }
    case ChangeKind::cameraDrag:
        return {prefix + fromTo(parameter(ParameterId::cameraAzimuth), 0, lastChange.from[0]),
                fromTo(parameter(ParameterId::cameraElevation), 0, lastChange.from[1])};
    case ChangeKind::lightDrag:
        return {prefix + fromTo(parameter(ParameterId::lightAzimuth), 0, lastChange.from[0]),
                fromTo(parameter(ParameterId::lightElevation), 0, lastChange.from[1])};
    case ChangeKind::menu:
        return {prefix + menuChangeText(lastChange.menuValue)};
    case ChangeKind::setupReloaded:
        return {prefix + "Setup reloaded from " + setupFileName};
    case ChangeKind::typed:
        return {prefix + typedFromTo(*lastChange.typedRow, lastChange.from)};
    case ChangeKind::setupLoaded:
        return {prefix + "a setup of the folder loaded"};
    case ChangeKind::pinned:
    case ChangeKind::unpinned:
        return {prefix + pinText()};
    case ChangeKind::readoutSwitched:
        return {prefix + readoutModeText()};
    default:
        return {prefix + "a change"};
    }
}

// The setup of the folder last loaded: "02-spot.txt (2 of 5)".
std::string loadedSetupText()
{
    const SetupFolder& folder = viewerRun.setupFolder;
    if (folder.loaded < 0 || folder.loaded >= static_cast<int>(folder.setups.size())) return "";
    return folder.setups[folder.loaded] + " (" + std::to_string(folder.loaded + 1) + " of " +
           std::to_string(folder.setups.size()) + ")";
}

// Why a step through the folder loaded nothing: "No setup after 05-cone.txt in the
// folder", or "No setups in the folder".
std::string noFurtherSetupText(int sign)
{
    const SetupFolder& folder = viewerRun.setupFolder;
    if (folder.setups.empty()) return "No setups in the folder";
    const std::string& from = folder.setups[std::min<std::size_t>(folder.tried, folder.setups.size() - 1)];
    return std::string("No setup ") + (sign > 0 ? "after " : "before ") + from + " in the folder";
}

std::vector<std::string> headline()
{
    const LastChange& lastChange = viewerRun.lastChange;
    switch (lastChange.kind) {
    case ChangeKind::none:
        break;
    case ChangeKind::binding:
    case ChangeKind::valueDrag: {
        const Binding& b = *lastChange.binding;
        return {withLimits(*b.edit, b.part)};
    }
    case ChangeKind::cameraDrag:
        return {withLimits(parameter(ParameterId::cameraAzimuth), 0),
                withLimits(parameter(ParameterId::cameraElevation), 0)};
    case ChangeKind::lightDrag:
        return {withLimits(parameter(ParameterId::lightAzimuth), 0),
                withLimits(parameter(ParameterId::lightElevation), 0)};
    case ChangeKind::menu:
        return {menuChangeText(lastChange.menuValue)};
    case ChangeKind::setupReloaded:
        return {std::string("Setup reloaded from ") + setupFileName};
    case ChangeKind::typed:
        return {typedText(*lastChange.typedRow)};
    case ChangeKind::pinned:
        return {pinText()};
    case ChangeKind::unpinned:
        return {"Unpinned"};
    case ChangeKind::readoutSwitched:
        return {readoutModeText()};
    case ChangeKind::undone:
        return movedStep("Undone");
    case ChangeKind::redone:
        return movedStep("Redone");
    case ChangeKind::nothingToUndo:
        return {"Nothing to undo"};
    case ChangeKind::nothingToRedo:
        return {"Nothing to redo"};
    case ChangeKind::nothingPinned:
        return {"Nothing pinned to aim the spot at: F3 pins a point"};
    case ChangeKind::saved:
        return {viewerRun.lastSaveText};
    case ChangeKind::setupLoaded:
        return {"Setup loaded from " + loadedSetupText()};
    case ChangeKind::noFurtherSetup:
        return {noFurtherSetupText(lastChange.menuValue)};
    }
    return {"Settings at start-up"};
}

// Two decimals at most, trailing zeros dropped: 0.3, 0.33, 1, 0 (for a residue of a
// step, which the headline and the reports show in full).
std::string brief(double value) { return briefText(value, 2); }

// The headline's values, where it names one or two values that a drag steps: each
// stands after its name, as withLimits sets it.
void headlineValues(ReadoutText& text)
{
    const LastChange& lastChange = viewerRun.lastChange;
    const auto named = [&text](std::size_t line, const Parameter& p, int part) {
        if (line < text.lines.size() && draggableValue(p, part))
            text.values.push_back({line, parameterName(p, part).size() + 1,
                                   valueText(p, parameterValue(viewer, p, part)).size(), p.id, part});
    };
    if (lastChange.kind == ChangeKind::binding || lastChange.kind == ChangeKind::valueDrag) {
        named(0, *lastChange.binding->edit, lastChange.binding->part);
    } else if (lastChange.kind == ChangeKind::cameraDrag) {
        named(0, parameter(ParameterId::cameraAzimuth), 0);
        named(1, parameter(ParameterId::cameraElevation), 0);
    } else if (lastChange.kind == ChangeKind::lightDrag) {
        named(0, parameter(ParameterId::lightAzimuth), 0);
        named(1, parameter(ParameterId::lightElevation), 0);
    }
}

// The settings' lines as they are set, each value noted where it stands.
struct Setter {
    ReadoutText& text;
    void line(const std::string& words) { text.lines.push_back(words); }
    void add(const std::string& words) { text.lines.back() += words; }
    void value(const std::string& shown, ParameterId id, int part = 0)
    {
        if (draggableValue(parameter(id), part))
            text.values.push_back({text.lines.size() - 1, text.lines.back().size(), shown.size(), id, part});
        add(shown);
    }
    // "0.2 0.4 1": a colour's three values, each on its own.
    void colour(const float* c, ParameterId id)
    {
        for (int i = 0; i < 3; ++i) {
            if (i > 0) add(" ");
            value(brief(c[i]), id, i);
        }
    }
    // "100, drawn as 180": the value, and how it is drawn where that differs.
    void drawn(ParameterId id, float stored)
    {
        const std::string shown = shownValue(id, stored);
        value(shown, id);
        add(drawnAs(id, stored, shown));
    }
};

}  // namespace

ReadoutText readoutText()
{
    ReadoutText text;
    text.lines = headline();
    headlineValues(text);
    if (viewer.readout == ReadoutMode::compact) return text;
    using P = ParameterId;
    const ViewerState& v = viewer;
    const MaterialStruct& m = v.currentMaterial;
    const LightStruct& l = v.light0;
    Setter set{text};
    set.line("material\tambient ");
    set.colour(m.ambient, P::materialAmbient);
    set.add("   diffuse ");
    set.colour(m.diffuse, P::materialDiffuse);
    set.line("\tspecular ");
    set.colour(m.specular, P::materialSpecular);
    set.add("   emission ");
    set.colour(m.emission, P::materialEmission);
    set.line("\tshininess ");
    set.drawn(P::materialShininess, m.shininess);
    set.add(std::string("   ") + (v.shadeModel == ShadeModel::flat ? "flat" : "smooth") + " shading");
    set.line("light\tambient ");
    set.colour(l.ambient, P::lightAmbient);
    set.add("   diffuse ");
    set.colour(l.diffuse, P::lightDiffuse);
    set.line("\tspecular ");
    set.colour(l.specular, P::lightSpecular);
    set.add("   exponent ");
    set.value(brief(l.spotExponent), P::spotExponent);
    set.line("\tcutoff ");
    set.drawn(P::spotCutoff, l.spotCutoff);
    set.add("   attenuation ");
    set.value(brief(l.constantAttenuation), P::spotAttenuation, 0);
    set.add(" ");
    set.value(brief(l.linearAttenuation), P::spotAttenuation, 1);
    set.add(" ");
    set.value(brief(l.quadraticAttenuation), P::spotAttenuation, 2);
    set.line("\tat ");
    set.value(angle(v.lightTheta), P::lightAzimuth);
    set.add(", ");
    set.value(angle(v.lightPhi), P::lightElevation);
    set.add("   distance ");
    set.value(brief(v.lightDistance), P::lightDistance);
    set.add("   aimed ");
    set.value(angle(v.spotTheta), P::spotAzimuth);
    set.add(", ");
    set.value(angle(v.spotPhi), P::spotElevation);
    set.line("camera\tat ");
    set.value(angle(v.cameraTheta), P::cameraAzimuth);
    set.add(", ");
    set.value(angle(v.cameraPhi), P::cameraElevation);
    set.add("   distance ");
    set.value(brief(v.cameraDistance), P::cameraDistance);
    set.line("scene\tambient ");
    set.colour(v.sceneAmbient, P::sceneAmbient);
    set.add("   background ");
    set.colour(v.backgroundColor, P::backgroundColor);
    std::vector<std::string>& lines = text.lines;
    // The light model only once it differs from the start-up one, so that the readout
    // of a viewer that never touched it looks as it always did.
    if (v.localViewer != startupState.localViewer || v.twoSidedLighting != startupState.twoSidedLighting ||
        l.position[3] != startupState.light0.position[3])
        lines.push_back(std::string("\t") + (v.localViewer ? "local" : "infinite") + " viewer   " +
                        (v.twoSidedLighting ? "two" : "one") + "-sided lighting   " +
                        (l.position[3] == 0 ? "directional" : "positional") + " light");
    // The view, the mesh and the floor likewise.
    if (v.lightingView != startupState.lightingView || v.meshShown != startupState.meshShown ||
        v.meshDetail != startupState.meshDetail || v.floorShown != startupState.floorShown) {
        const char* const viewNames[] = {"lit at the vertices", "lit at every pixel", "difference x 8", "split",
                                         "side by side"};
        static_assert(sizeof viewNames / sizeof viewNames[0] == lightingViewCount, "a name a view");
        const char* const floor =
            !v.floorShown ? "off" : v.floorMaterial == FloorMaterial::grey ? "grey" : "in copy's material";
        lines.push_back(std::string("view\t") + viewNames[static_cast<int>(v.lightingView)] + "   mesh detail " +
                        parameterWord(parameter(ParameterId::meshDetail), v.meshDetail) + (v.meshShown ? ", shown" : "") +
                        "   floor " + floor);
    }
    // What the difference view measured at its last frame over the whole window,
    // below the view's line.
    const LightingDifference& d = viewerRun.lightingDifference;
    if (v.lightingView == LightingView::difference && d.measured) {
        std::string largest = "\tlargest difference: " + std::to_string(d.largest) + "/255";
        if (d.surface != Surface::background)
            largest += " at " + std::to_string(d.x) + ", " + std::to_string(d.y) + ", " + surfaceName(d.surface);
        lines.push_back(largest);
        lines.push_back("\tmean difference: " + brief(d.mean) + "/255 over the lit pixels");
    }
    for (const std::string& note : settingsWithNoEffect(v, currentLightModel(v))) lines.push_back("note\t" + note);
    // The setup of the folder last loaded, and which of how many it is.
    if (!loadedSetupText().empty()) lines.push_back("setup\t" + loadedSetupText());
    return text;
}

std::vector<std::string> readoutLines() { return readoutText().lines; }
