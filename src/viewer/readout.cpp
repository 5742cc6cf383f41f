/*
 * Builds the on-screen readout in two halves: readoutLines turns the shared viewer state and
 * lastChange into text, and setReadout turns such lines into an RGB image with the glyphs of a
 * ReadoutFont. A tab in a line parts its label from its values, and both halves rely on that
 * convention. Variables are recognised by address, so names, limits and drawn values are looked up
 * with pointers to the live globals. The code makes no OpenGL call and only reads the scene's
 * settings.
 */
#include "readout.h"

#include "bindings.h"
#include "commands.h"
#include "report.h"
#include "scene_params.h"
#include "setup_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Toggled by runCommand; drawFrame heeds it in the picture pass alone.
bool readoutShown = false;

namespace {

// From one baseline to the next, in pixels like the constants below.
constexpr int lineHeight = 15;
constexpr int padding = 6;      // from the box's edges to the text
constexpr int labelWidth = 58;  // the column of the labels
constexpr int descent = 3;      // of the text, below the baseline

// Characters outside the font's range add nothing, just as setText skips them without moving its
// pen, so the measured width matches the pen's travel.
int textWidth(const std::string& text, const ReadoutFont& font)
{
    int width = 0;
    for (unsigned char c : text)
        if (c >= firstGlyph && c < firstGlyph + glyphCount) width += font.advance[c - firstGlyph];
    return width;
}

// A line's label and its values, parted by a tab.
void split(const std::string& line, std::string& label, std::string& values)
{
    // The first tab parts the line. Without one the whole line is the label and may run on past
    // the label column, as the headline does; a leading tab leaves the label empty, so the values
    // line up under those above.
    const std::size_t tab = line.find('\t');
    label = tab == std::string::npos ? line : line.substr(0, tab);
    values = tab == std::string::npos ? "" : line.substr(tab + 1);
}

// Sets one run of text with its pen starting at (x, y) of the image, y the baseline.
void setText(const std::string& text, const ReadoutFont& font, int x, int y, ReadoutImage& image)
{
    for (unsigned char c : text) {
        if (c < firstGlyph || c >= firstGlyph + glyphCount) continue;
        const int glyph = c - firstGlyph;
        // A glyph's pixels end where the next glyph's start, so font.start needs one entry more
        // than there are glyphs. dx and dy are offsets from the pen.
        for (int i = font.start[glyph]; i < font.start[glyph + 1]; ++i) {
            const int ix = x + font.pixels[i].dx, iy = y + font.pixels[i].dy;
            // Without this test, ink reaching past an edge would land in a neighbouring row or
            // outside the buffer.
            if (ix < 0 || ix >= image.width || iy < 0 || iy >= image.height) continue;
            unsigned char* p = &image.rgb[(std::size_t(iy) * image.width + ix) * 3];
            p[0] = readoutInk[0];
            p[1] = readoutInk[1];
            p[2] = readoutInk[2];
        }
        x += font.advance[glyph];
    }
}

}  // namespace

// Three lines give a height of 3 * 15 + 2 * 6 = 57; an empty list still gives a box of 12 by 12,
// the padding alone.
void readoutSize(const std::vector<std::string>& lines, const ReadoutFont& font, int& width, int& height)
{
    int widest = 0;
    for (const std::string& line : lines) {
        std::string label, values;
        split(line, label, values);
        widest = std::max(widest, values.empty() ? textWidth(label, font) : labelWidth + textWidth(values, font));
    }
    width = widest + 2 * padding;
    height = static_cast<int>(lines.size()) * lineHeight + 2 * padding;
}

void setReadout(const std::vector<std::string>& lines, const ReadoutFont& font, ReadoutImage& image)
{
    readoutSize(lines, font, image.width, image.height);
    image.rgb.resize(std::size_t(image.width) * image.height * 3);
    // resize keeps the bytes of an image used before, so the fill has to cover the whole box
    // before any text is set.
    for (std::size_t i = 0; i < image.rgb.size(); i += 3) std::memcpy(&image.rgb[i], readoutBox, 3);
    // Row 0 is the bottom of the image, so the first line gets the highest baseline. Two lines
    // make a height of 42 and baselines of 42 - 6 - 15 + 3 = 24 and then 9; the last line sits at
    // padding + descent whatever the count.
    int baseline = image.height - padding - lineHeight + descent;
    for (const std::string& line : lines) {
        std::string label, values;
        split(line, label, values);
        setText(label, font, padding, baseline, image);
        setText(values, font, padding + labelWidth, baseline, image);
        baseline -= lineHeight;
    }
}

namespace {

// The names of the variables that the bindings edit.
struct ColourName {
    const float* colour;
    const char* name;
};

// A variable that a binding edits needs a row in one of these three tables, or the headline shows
// it without a name.
const ColourName colourNames[] = {
    {currentMaterial.ambient, "Material Ambient"}, {currentMaterial.diffuse, "Material Diffuse"},
    {currentMaterial.specular, "Material Specular"}, {currentMaterial.emission, "Material Emission"},
    {backgroundColor, "Background Color"},          {light0.ambient, "Light Ambient"},
    {light0.diffuse, "Light Diffuse"},              {light0.specular, "Light Specular"},
    {sceneAmbient, "Scene Ambient"},
};

struct ValueName {
    const float* value;
    const char* name;
};

const ValueName valueNames[] = {
    {&currentMaterial.shininess, "Material Shininess"},
    {&cameraDistance, "Camera Distance"},
    {&light0.spotCutoff, "Spot Cutoff"},
    {&light0.spotExponent, "Spot Exponent"},
    {&light0.constantAttenuation, "Spot Attenuation Constant"},
    {&light0.linearAttenuation, "Spot Attenuation Linear"},
    {&light0.quadraticAttenuation, "Spot Attenuation Quadratic"},
    {&lightDistance, "Light Distance"},
};

struct AngleName {
    const double* angle;
    const char* name;
};

const AngleName angleNames[] = {
    {&cameraTheta, "Camera Azimuth"},      {&cameraPhi, "Camera Elevation"},
    {&lightTheta, "Light Azimuth"},        {&lightPhi, "Light Elevation"},
    {&spotTheta, "Spot Direction Azimuth"}, {&spotPhi, "Spot Direction Elevation"},
};

const char* const channelNames[] = {"Red", "Green", "Blue"};

// A colour binding points at one component, so light0.diffuse + 1 gives "Light Diffuse Green";
// alpha is not matched. A binding with a null value falls through to the angles.
std::string nameOf(const Binding& b)
{
    for (const ColourName& c : colourNames)
        for (int i = 0; i < 3; ++i)
            if (b.value == c.colour + i) return std::string(c.name) + " " + channelNames[i];
    for (const ValueName& v : valueNames)
        if (b.value == v.value) return v.name;
    for (const AngleName& a : angleNames)
        if (b.angle == a.angle) return a.name;
    return "";
}

// The limits of a variable, as the rows that edit it keep them.
std::string limitsOf(const float* value, const double* angle)
{
    // The upper and lower limits come from different rows, perhaps in different tables, so both
    // tables are scanned in full. A side that no row limits stays 0.
    float low = 0, high = 0;
    bool wraps = false;
    for (BindingTable table : {keyboardBindings(), specialBindings()}) {
        for (std::size_t i = 0; i < table.count; ++i) {
            const Binding& b = table.rows[i];
            // Callers pass one pointer and leave the other null, which switches its test off; with
            // both null every row would match.
            if ((value && b.value != value) || (angle && b.angle != angle)) continue;
            if (b.limit == Limit::max) high = b.bound;
            if (b.limit == Limit::min) low = b.bound;
            if (b.limit == Limit::wrapUp || b.limit == Limit::wrapDown) wraps = true;
        }
    }
    // Wrapping outranks any bounds found.
    if (wraps) return "0 to 360, wraps";
    return formatValue(low) + " to " + formatValue(high);
}

// The pointers serve just to find the limits; the number printed is shown. With bounds of 0.1 and
// 20 this reads "Camera Distance 4 (0.1 to 20)".
std::string withLimits(const std::string& name, float shown, const float* value, const double* angle)
{
    return name + " " + formatValue(shown) + " (" + limitsOf(value, angle) + ")";
}

// ", drawn as 180" where OpenGL is sent another value than the stored one.
std::string drawnAs(const float* value)
{
    float drawn = 0;
    if (value == &light0.spotCutoff)
        drawn = drawnSpotCutoff(*value);
    else if (value == &currentMaterial.shininess)
        drawn = drawnShininess(*value);
    else
        return "";
    // A stored shininess of 200 gives ", drawn as 128"; one of 32 is sent as it is and adds
    // nothing.
    return drawn == *value ? "" : ", drawn as " + formatValue(drawn);
}

const char* menuChangeText(int value)
{
    switch (value) {
    case menuRedPlastic:
        return "Material set to Red Plastic";
    case menuBrass:
        return "Material set to Brass";
    case menuResetLight:
        return "Light reset";
    case menuFlatShading:
        return "Flat shading";
    case menuSmoothShading:
        return "Smooth shading";
    default:
        return "";
    }
}

// The values are read now, not when the change was made. lastChange.binding may be followed only
// under ChangeKind::binding; reloading the setup, for one, leaves it null.
std::vector<std::string> headline()
{
    switch (lastChange.kind) {
    case ChangeKind::none:
        break;
    case ChangeKind::binding: {
        const Binding& b = *lastChange.binding;
        // A binding edits either a float or a double angle; a null value means that angle is the
        // one set.
        if (b.value) return {withLimits(nameOf(b), *b.value, b.value, nullptr) + drawnAs(b.value)};
        return {withLimits(nameOf(b), static_cast<float>(*b.angle), nullptr, b.angle)};
    }
    // Passing the camera angles' addresses lets a drag show the same limits as the keys that edit
    // them.
    case ChangeKind::cameraDrag:
        return {withLimits("Camera Azimuth", static_cast<float>(cameraTheta), nullptr, &cameraTheta),
                withLimits("Camera Elevation", static_cast<float>(cameraPhi), nullptr, &cameraPhi)};
    case ChangeKind::menu:
        return {menuChangeText(lastChange.menuValue)};
    case ChangeKind::setupReloaded:
        return {std::string("Setup reloaded from ") + setupFileName};
    }
    return {"Settings at start-up"};
}

// Two decimals at most, trailing zeros dropped: 0.3, 0.33, 1, 0 (for a residue of a
// step, which the headline and the reports show in full).
std::string brief(double value)
{
    // "%.2f" writes a decimal point, which stops the stripping of zeros: 10.00 becomes "10." and
    // then "10", not "1". A small negative such as -0.001 passes through "-0.00" to "-0", hence
    // the last test.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string briefColour(const float* c) { return brief(c[0]) + " " + brief(c[1]) + " " + brief(c[2]); }

// formatValue keeps up to six significant digits, so residues that brief would round away stay
// visible in the angles.
std::string angle(double a) { return formatValue(static_cast<float>(a)); }

}  // namespace

// The headline takes one line, or two after a camera drag, and nine lines of settings follow.
std::vector<std::string> readoutLines()
{
    std::vector<std::string> lines = headline();
    // These must stay references: drawnAs compares addresses, so a copy of either record would
    // lose the "drawn as" note.
    const MaterialStruct& m = currentMaterial;
    const LightStruct& l = light0;
    lines.push_back("material\tambient " + briefColour(m.ambient) + "   diffuse " + briefColour(m.diffuse));
    lines.push_back("\tspecular " + briefColour(m.specular) + "   emission " + briefColour(m.emission));
    lines.push_back("\tshininess " + formatValue(m.shininess) + drawnAs(&m.shininess) + "   " +
                    (shadeModel == GL_FLAT ? "flat" : "smooth") + " shading");
    lines.push_back("light\tambient " + briefColour(l.ambient) + "   diffuse " + briefColour(l.diffuse));
    lines.push_back("\tspecular " + briefColour(l.specular) + "   exponent " + brief(l.spotExponent));
    lines.push_back("\tcutoff " + formatValue(l.spotCutoff) + drawnAs(&l.spotCutoff) + "   attenuation " +
                    brief(l.constantAttenuation) + " " + brief(l.linearAttenuation) + " " +
                    brief(l.quadraticAttenuation));
    // The stored angles are shown rather than light0.position, which is recomputed from them when
    // a frame is drawn.
    lines.push_back("\tat " + angle(lightTheta) + ", " + angle(lightPhi) + "   distance " + brief(lightDistance) +
                    "   aimed " + angle(spotTheta) + ", " + angle(spotPhi));
    lines.push_back("camera\tat " + angle(cameraTheta) + ", " + angle(cameraPhi) + "   distance " +
                    brief(cameraDistance));
    lines.push_back("scene\tambient " + briefColour(sceneAmbient) + "   background " + briefColour(backgroundColor));
    return lines;
}
