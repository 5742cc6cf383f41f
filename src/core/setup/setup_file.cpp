#include "core/setup/setup_file.h"

#include "core/explain/pixel_terms.h"
#include "core/model/parameters.h"
#include "core/numbers/number_text.h"
#include "core/setup/decimal.h"
#include "core/setup/utf8.h"

#include "files/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const char* const setupFileName = "VarnoltSetup.txt";
const char* const setupHeader = "tavrosk setup 6";

namespace {

// The first line's words before the version.
const char* const headerWords = "tavrosk setup ";
constexpr int setupVersion = 6;

// The light model and the light's type came with version 2: a version-1 file may
// not name them, and was written when they were always as at start-up.
// The view, the mesh and the floor came with version 3; the readout, the spot's aim
// and the pinned point with version 4; the floor's material, the spot's edge and the
// text for a projector and the full account with version 5; the brass copy's switch
// and the caption with version 6.
int versionOf(ParameterId id)
{
    if (id == ParameterId::brassCopy || id == ParameterId::caption) return 6;
    if (id == ParameterId::floorMaterial || id == ParameterId::spotEdge || id == ParameterId::textForProjector ||
        id == ParameterId::fullAccount)
        return 5;
    if (id == ParameterId::readout || id == ParameterId::readoutCorner || id == ParameterId::textSize ||
        id == ParameterId::spotAim || id == ParameterId::pinnedPoint)
        return 4;
    if (id == ParameterId::lightType || id == ParameterId::localViewer || id == ParameterId::twoSidedLighting)
        return 2;
    if (id == ParameterId::lightingView || id == ParameterId::meshShown || id == ParameterId::meshDetail ||
        id == ParameterId::floorShown)
        return 3;
    return 1;
}

// The words of a row of words, "vertices, pixels, difference, split or side by side".
std::string wordList(const Parameter& p)
{
    std::string text;
    const int count = static_cast<int>(p.max - p.min) + 1;
    for (int i = 0; i < count; ++i) text += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(p.words[i]);
    return text;
}

// The version that the first line names, 0 where it is no setup's first line, or -1
// for a number too large to count (a newer version too).
int headerVersion(const std::string& line)
{
    const std::size_t start = std::strlen(headerWords);
    if (line.compare(0, start, headerWords) != 0 || line.size() == start || line[start] == '0') return 0;
    int version = 0;
    for (std::size_t i = start; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') return 0;
        if (version > 100000) version = -1;
        if (version >= 0) version = version * 10 + (line[i] - '0');
    }
    return version;
}

// A byte-order mark, as some editors write one, is no part of the first line: its
// length, or 0 where the bytes have none.
std::size_t byteOrderMark(const char* data, std::size_t size)
{
    return size >= 3 && std::memcmp(data, "\xef\xbb\xbf", 3) == 0 ? 3 : 0;
}

constexpr double unbounded = std::numeric_limits<double>::infinity();

std::string limitText(const Parameter& p, double limit)
{
    if (p.kind == ParameterKind::angle) return shortestText(limit);
    return shortestText(static_cast<float>(limit));
}

std::string trimmed(const char* begin, const char* end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
    return std::string(begin, end);
}

// Splits the values at the commas; no text at all is no values.
std::vector<std::string> splitValues(const char* begin, const char* end)
{
    std::vector<std::string> values;
    if (trimmed(begin, end).empty()) return values;
    for (const char* start = begin;; ++begin) {
        if (begin == end || *begin == ',') {
            values.push_back(trimmed(start, begin));
            if (begin == end) return values;
            start = begin + 1;
        }
    }
}

// The two words of a row that takes one of two, read and written: the first is
// smooth shading, a switch's 1 and a positional light's w of 1; the second flat, 0, 0.
struct Choice {
    const char* first;
    const char* second;
};

Choice choiceOf(ParameterKind kind)
{
    if (kind == ParameterKind::shadeModel) return {"smooth", "flat"};
    if (kind == ParameterKind::onOff) return {"on", "off"};
    return {"positional", "directional"};
}

bool isChoice(ParameterKind kind)
{
    return kind == ParameterKind::shadeModel || kind == ParameterKind::onOff || kind == ParameterKind::lightType;
}

// Reads one value of a parameter into the staged setup, or says why not.
bool readValue(const Parameter& p, int index, const std::string& text, ViewerState& staged,
               std::string& reason)
{
    const std::string name = p.setupName;
    if (p.kind == ParameterKind::words) {
        const int count = static_cast<int>(p.max - p.min) + 1;
        for (int i = 0; i < count; ++i) {
            if (text == p.words[i]) {
                parameterInts(staged, p)[index] = static_cast<int>(p.min) + i;
                return true;
            }
        }
        reason = name + " \"" + text + "\" is none of " + wordList(p);
        return false;
    }
    if (isChoice(p.kind)) {
        const Choice choice = choiceOf(p.kind);
        if (text != choice.first && text != choice.second) {
            reason = name + " \"" + text + "\" is neither " + choice.first + " nor " + choice.second;
            return false;
        }
        const bool first = text == choice.first;
        if (p.kind == ParameterKind::shadeModel)
            staged.shadeModel = first ? ShadeModel::smooth : ShadeModel::flat;
        else if (p.kind == ParameterKind::onOff)
            parameterInts(staged, p)[index] = first ? 1 : 0;
        else
            parameterFloats(staged, p)[index] = first ? 1 : 0;
        return true;
    }
    if (!isDecimal(text)) {
        reason = name + ": \"" + text + "\" is not a decimal number";
        return false;
    }
    // The limits that the keys keep, inclusive, a float's as the float it is clamped
    // to; an angle that wraps may lie anywhere that no key leaves.
    // The limits as their words say them, the text's value before it is rounded: a value
    // that only its rounding would bring to a limit ("-1e-300" to -0) lies outside.
    const std::string low = limitText(p, p.min), high = limitText(p, p.max);
    const std::string outside = name + " " + text + " is outside " + low + " to " + high;
    const bool within = decimalWithin(text, decimalDouble(low), decimalDouble(high));
    // A zero is the zero that the keys reach, never the negative one.
    if (p.kind == ParameterKind::colour || p.kind == ParameterKind::value) {
        const float v = decimalFloat(text) + 0.0f;
        if (!within || !(v >= p.min && v <= p.max)) {
            reason = outside;
            return false;
        }
        parameterFloats(staged, p)[index] = v;
        return true;
    }
    const double v = decimalDouble(text) + 0.0;
    if (v == unbounded || v == -unbounded) {
        reason = name + " " + text + " is not a finite number";
        return false;
    }
    if (!within || !(v >= p.min && v <= p.max)) {
        reason = outside;
        return false;
    }
    if (p.kind == ParameterKind::angle) {
        parameterDoubles(staged, p)[index] = v;
        return true;
    }
    const int whole = static_cast<int>(v);
    if (whole != v) {
        reason = name + " " + text + " is not a whole number";
        return false;
    }
    parameterInts(staged, p)[index] = whole;
    return true;
}

// The surfaces a point may be pinned on, in the scene's order: the solids, the marker
// and the floors.
constexpr Surface firstPinnable = Surface::frontSphere, lastPinnable = Surface::brassFloor;

std::string pinnableList()
{
    std::string text;
    for (int i = static_cast<int>(firstPinnable); i <= static_cast<int>(lastPinnable); ++i)
        text += (i == static_cast<int>(firstPinnable) ? "" : i == static_cast<int>(lastPinnable) ? " or " : ", ") +
                std::string(surfaceName(static_cast<Surface>(i)));
    return text;
}

// "none", or a surface's name and the point's three coordinates. The normal follows
// from the surface, so a person writes the point alone; a point that lies off its
// surface is refused, but for one on the light marker, which moves with the light
// and leaves a point pinned on it where it was: that one is refused only beyond
// where the marker ever goes.
bool readPinnedPoint(const Parameter& p, const std::vector<std::string>& values, ViewerState& staged,
                     std::string& reason)
{
    const std::string name = p.setupName;
    if (values.size() == 1 && values[0] == "none") {
        unpin(staged);
        return true;
    }
    if (values.size() != 4) {
        reason = name + " takes none or 4 values (surface, x, y, z), not " + std::to_string(values.size());
        return false;
    }
    Surface surface = Surface::background;
    for (int i = static_cast<int>(firstPinnable); i <= static_cast<int>(lastPinnable); ++i)
        if (values[0] == surfaceName(static_cast<Surface>(i))) surface = static_cast<Surface>(i);
    if (surface == Surface::background) {
        reason = name + " \"" + values[0] + "\" is none of " + pinnableList();
        return false;
    }
    double at[3];
    for (int i = 0; i < 3; ++i) {
        const std::string& text = values[i + 1];
        if (!isDecimal(text)) {
            reason = name + ": \"" + text + "\" is not a decimal number";
            return false;
        }
        at[i] = decimalDouble(text);
        if (at[i] == unbounded || at[i] == -unbounded) {
            reason = name + " " + text + " is not a finite number";
            return false;
        }
    }
    const Vector point = {at[0], at[1], at[2]};
    const std::string written = values[1] + ", " + values[2] + ", " + values[3];
    const double markerReach = parameter(ParameterId::lightDistance).max + markerShape.b + pinnedPointReach;
    if (surface == Surface::lightMarker && !(length(point) <= markerReach)) {
        reason = name + " " + written + " is farther from the origin than the light marker goes (" +
                 shortestText(markerReach) + ")";
        return false;
    }
    if (surface != Surface::lightMarker) {
        const double off = shapeDistance(surfaceShape(surface), surfacePose(surface, staged), point);
        if (off > pinnedPointReach) {
            // In as many decimals as tell the distance from the reach.
            int places = 4;
            while (places < 17 && briefText(off, places) == briefText(pinnedPointReach, places)) ++places;
            reason = name + " " + written + " lies " + briefText(off, places) + " off the " + values[0] +
                     ", farther than " + shortestText(pinnedPointReach);
            return false;
        }
    }
    pinPoint(staged, surface, point);
    return true;
}

// What readPinnedPoint reads back: "none", or the surface and the point in full.
std::string pinnedPointText(const ViewerState& setup)
{
    if (!setup.pinned) return "none";
    const Vector& p = setup.pinnedPoint;
    return std::string(surfaceName(setup.pinnedSurface)) + ", " + shortestText(p.x) + ", " + shortestText(p.y) + ", " +
           shortestText(p.z);
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// What a row's line takes, from the row itself: "1 value (a number from 1 to 1000)",
// "4 values (red, green, blue, alpha; alpha may be left out)".
std::string whatTheLineTakes(const Parameter& p)
{
    std::string text = std::to_string(p.count) + (p.count == 1 ? " value (" : " values (");
    if (isChoice(p.kind)) {
        const Choice choice = choiceOf(p.kind);
        text += std::string(choice.first) + " or " + choice.second;
    } else if (p.kind == ParameterKind::words) {
        text += wordList(p);
    } else if (!p.partNames) {
        text += "a number from " + limitText(p, p.min) + " to " + limitText(p, p.max);
    } else {
        for (int i = 0; i < p.count; ++i) text += (i > 0 ? ", " : "") + lowerCase(p.partNames[i]);
        if (p.kind == ParameterKind::colour) text += "; " + lowerCase(p.partNames[p.count - 1]) + " may be left out";
    }
    return text + ")";
}

// The row that a "name: values" line names, with its values after the colon; null
// with the reason where the line is none such or the name no row's.
const Parameter* namedRow(const char* begin, const char* end, const char*& values, std::string& reason)
{
    const char* colon = static_cast<const char*>(std::memchr(begin, ':', end - begin));
    if (!colon) {
        reason = "expected \"name: values\"";
        return nullptr;
    }
    const std::string name = trimmed(begin, colon);
    const ParameterTable table = parameterTable();
    for (std::size_t f = 0; f < table.count; ++f) {
        if (name == table.rows[f].setupName) {
            values = colon + 1;
            return &table.rows[f];
        }
    }
    reason = "unknown name \"" + name + "\"";
    return nullptr;
}

// A caption: the whole text after the colon, commas and all, without the spaces
// around it; none where it is empty. A # would begin a comment in the file that F5
// writes, so that the caption would not read back: it is refused.
bool readCaption(const Parameter& p, const std::string& text, ViewerState& staged, std::string& reason)
{
    const std::string name = p.setupName;
    if (text.find('#') != std::string::npos) {
        reason = name + " cannot hold a #, which begins a comment in a setup";
        return false;
    }
    if (utf8Characters(text) > captionLength) {
        reason = name + " is " + std::to_string(utf8Characters(text)) + " characters long, more than " +
                 std::to_string(captionLength);
        return false;
    }
    setCaption(staged, text);
    return true;
}

// Reads a row's values, the text after the colon, into the staged setup. A colour
// may leave out its alpha, which is then 1, as a person writing a colour means.
bool readValues(const Parameter& p, const char* begin, const char* end, ViewerState& staged,
                std::string& reason)
{
    if (p.kind == ParameterKind::text) return readCaption(p, trimmed(begin, end), staged, reason);
    const std::vector<std::string> values = splitValues(begin, end);
    if (p.kind == ParameterKind::pinnedPoint) return readPinnedPoint(p, values, staged, reason);
    const int count = static_cast<int>(values.size());
    const bool alphaLeftOut = p.kind == ParameterKind::colour && count == p.count - 1;
    if (count != p.count && !alphaLeftOut) {
        reason = std::string(p.setupName) + " takes " + whatTheLineTakes(p) + ", not " + std::to_string(count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!readValue(p, i, values[i], staged, reason)) return false;
    }
    if (alphaLeftOut) parameterFloats(staged, p)[p.count - 1] = 1;
    return true;
}

// What is wrong with a line as a whole, before its words are read; empty if nothing.
std::string lineFault(const char* begin, const char* end)
{
    if (static_cast<std::size_t>(end - begin) > setupLineLimit) return "the line is longer than 4 KiB";
    if (!isUtf8Text(begin, end)) return "the line holds bytes that are not text";
    return "";
}

// One line after the first: blank, a comment, or "name: values".
bool readLine(const char* begin, const char* end, int lineNumber, int version, int firstLine[],
              ViewerState& staged, std::string& reason)
{
    const char* comment = static_cast<const char*>(std::memchr(begin, '#', end - begin));
    if (comment) end = comment;
    if (trimmed(begin, end).empty()) return true;
    const char* values = nullptr;
    const Parameter* field = namedRow(begin, end, values, reason);
    if (!field) return false;
    const std::string name = field->setupName;
    const std::size_t f = static_cast<std::size_t>(field - parameterTable().rows);
    if (version < versionOf(field->id)) {
        reason = name + " is new in tavrosk setup " + std::to_string(versionOf(field->id)) +
                 "; the file says tavrosk setup " + std::to_string(version);
        return false;
    }
    if (firstLine[f] != 0) {
        reason = name + " is given twice (first on line " + std::to_string(firstLine[f]) + ")";
        return false;
    }
    firstLine[f] = lineNumber;
    return readValues(*field, values, end, staged, reason);
}

}  // namespace

std::string formatSetup(const ViewerState& setup)
{
    std::string text = std::string(setupHeader) + "\n";
    const ParameterTable table = parameterTable();
    for (std::size_t f = 0; f < table.count; ++f) {
        const Parameter& p = table.rows[f];
        text += p.setupName;
        text += ": ";
        if (p.kind == ParameterKind::pinnedPoint) {
            text += pinnedPointText(setup) + '\n';
            continue;
        }
        if (p.kind == ParameterKind::text) {
            // No caption is a line with nothing after its colon.
            if (setup.caption[0] == 0) text.pop_back();
            text += std::string(setup.caption) + '\n';
            continue;
        }
        for (int i = 0; i < p.count; ++i) {
            if (i > 0) text += ", ";
            switch (p.kind) {
            case ParameterKind::colour:
            case ParameterKind::value:
                text += shortestText(parameterFloats(setup, p)[i]);
                break;
            case ParameterKind::angle:
                text += shortestText(parameterDoubles(setup, p)[i]);
                break;
            case ParameterKind::shadeModel:
                text += setup.shadeModel == ShadeModel::flat ? choiceOf(p.kind).second : choiceOf(p.kind).first;
                break;
            case ParameterKind::onOff:
                text += parameterInts(setup, p)[i] ? choiceOf(p.kind).first : choiceOf(p.kind).second;
                break;
            case ParameterKind::lightType:
                text += parameterFloats(setup, p)[i] == 0 ? choiceOf(p.kind).second : choiceOf(p.kind).first;
                break;
            case ParameterKind::windowSize:
                text += std::to_string(parameterInts(setup, p)[i]);
                break;
            case ParameterKind::words:
                text += parameterWord(p, parameterInts(setup, p)[i]);
                break;
            case ParameterKind::pinnedPoint:
            case ParameterKind::text:
                break;
            }
        }
        text += '\n';
    }
    return text;
}

bool beginsASetup(const char* data, std::size_t size)
{
    const char* line = data + byteOrderMark(data, size);
    const char* end = data + size;
    const char* newline = static_cast<const char*>(std::memchr(line, '\n', end - line));
    if (newline) end = newline;
    if (end > line && end[-1] == '\r') --end;
    return headerVersion(trimmed(line, end)) != 0;
}

bool readSetupLine(const std::string& line, ViewerState& state, std::string& reason)
{
    const char* begin = line.data();
    const char* end = begin + line.size();
    reason = lineFault(begin, end);
    if (!reason.empty()) return false;
    const char* values = nullptr;
    const Parameter* row = namedRow(begin, end, values, reason);
    ViewerState staged = state;
    if (!row || !readValues(*row, values, end, staged, reason)) return false;
    state = staged;
    return true;
}

const Parameter* setupLineRow(const std::string& line)
{
    const char* values = nullptr;
    std::string reason;
    return namedRow(line.data(), line.data() + line.size(), values, reason);
}

bool parseSetup(const char* data, std::size_t size, const char* fileName,
                const ViewerState& base, ViewerState& setup, std::string& message)
{
    if (size > setupFileLimit) {
        message = std::string(fileName) + ": the file is larger than 64 KiB";
        return false;
    }
    // Everything goes into a copy first; setup changes only once the whole file has
    // been read without a fault.
    ViewerState staged = base;
    std::vector<int> firstLine(parameterTable().count);
    const char* end = data + size;
    const char* line = data;
    int version = 0;
    line += byteOrderMark(data, size);
    for (int lineNumber = 1; lineNumber == 1 || line < end; ++lineNumber) {
        const char* newline = static_cast<const char*>(std::memchr(line, '\n', end - line));
        const char* lineEnd = newline ? newline : end;
        const char* next = newline ? newline + 1 : end;
        if (lineEnd > line && lineEnd[-1] == '\r') --lineEnd;  // CRLF reads as LF
        std::string reason = lineFault(line, lineEnd);
        if (reason.empty() && lineNumber == 1) {
            const std::string header = trimmed(line, lineEnd);
            version = headerVersion(header);
            if (version == 0)
                reason = std::string("not a tavrosk setup: the first line must read \"") +
                         setupHeader + "\"";
            else if (version < 0 || version > setupVersion)
                reason = "written by a newer Tavrosk: this one reads tavrosk setup 1 to " +
                         std::to_string(setupVersion) + ", not " + header;
        } else if (reason.empty()) {
            readLine(line, lineEnd, lineNumber, version, firstLine.data(), staged, reason);
        }
        if (!reason.empty()) {
            message = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        line = next;
    }
    if (version < 2) {
        staged.light0.position[3] = startupState.light0.position[3];
        staged.localViewer = startupState.localViewer;
        staged.twoSidedLighting = startupState.twoSidedLighting;
    }
    if (version < 3) {
        staged.lightingView = startupState.lightingView;
        staged.meshShown = startupState.meshShown;
        staged.meshDetail = startupState.meshDetail;
        staged.floorShown = startupState.floorShown;
    }
    if (version < 4) {
        staged.readout = startupState.readout;
        staged.readoutCorner = startupState.readoutCorner;
        staged.textSize = startupState.textSize;
        staged.spotFollowsLight = startupState.spotFollowsLight;
        unpin(staged);
    }
    // An older file was written while the floors took their copy's material and no
    // spot's edge was drawn: it gives back the picture it was saved from.
    if (version < 5) {
        staged.floorMaterial = FloorMaterial::copy;
        staged.spotEdgeShown = 0;
        staged.textForProjector = startupState.textForProjector;
        staged.fullAccount = startupState.fullAccount;
    }
    if (version < 6) {
        staged.brassCopyShown = startupState.brassCopyShown;
        setCaption(staged, startupState.caption);
    }
    // A point on the light marker takes the marker's normal where the whole file
    // places the light, whichever line came first.
    const std::size_t pinRow = static_cast<std::size_t>(ParameterId::pinnedPoint);
    if (firstLine[pinRow] != 0 && staged.pinned) pinPoint(staged, staged.pinnedSurface, staged.pinnedPoint);
    setup = staged;
    return true;
}

std::optional<Failure> readSetupFile(const FileSystem& files, const char* fileName, const ViewerState& base,
                                     ViewerState& setup)
{
    const std::string cannotRead = std::string("could not read ") + fileName + ": ";
    // Opened without waiting, so that a FIFO or a device under the name cannot hold
    // the viewer until someone writes to it; only a regular file is then read.
    const int descriptor = files.open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (descriptor < 0)
        return Failure{cannotRead + std::strerror(errno)};
    struct stat status;
    std::string reason;
    if (files.fstat(descriptor, &status) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        reason = std::strerror(EISDIR);  // as reading a directory would say
    else if (!S_ISREG(status.st_mode))
        reason = "not a regular file";
    if (!reason.empty()) {
        files.close(descriptor);
        return Failure{cannotRead + reason};
    }
    // One byte more than a setup may hold tells a file that is too large. O_NONBLOCK
    // changes nothing for a regular file's reads.
    std::vector<char> data(setupFileLimit + 1);
    std::size_t size = 0;
    while (size < data.size()) {
        const ssize_t got = files.read(descriptor, data.data() + size, data.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const Failure failure{cannotRead + std::strerror(errno)};
            files.close(descriptor);
            return failure;
        }
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    // What was read is all there is to know: closing a file only read loses nothing.
    files.close(descriptor);
    std::string message;
    if (!parseSetup(data.data(), size, fileName, base, setup, message))
        return Failure{message};
    return std::nullopt;
}

bool writeSetupFile(const FileSystem& files, const char* fileName, const ViewerState& setup)
{
    const std::string text = formatSetup(setup);
    return replaceFile(files, fileName, text.data(), text.size());
}
