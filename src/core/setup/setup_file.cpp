#include "core/setup/setup_file.h"

#include "core/model/parameters.h"
#include "core/numbers/number_text.h"

#include "files/replace_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

const char* const setupFileName = "VarnoltSetup.txt";
const char* const setupHeader = "tavrosk setup 2";

namespace {

// The first line's words before the version.
const char* const headerWords = "tavrosk setup ";
constexpr int setupVersion = 2;

// The light model and the light's type came with version 2: a version-1 file may
// not name them, and was written when they were always as at start-up.
bool newInVersion2(ParameterId id)
{
    return id == ParameterId::lightType || id == ParameterId::localViewer || id == ParameterId::twoSidedLighting;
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

// Well-formed UTF-8 without control characters other than the tab.
bool isText(const char* begin, const char* end)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(begin);
    const unsigned char* stop = reinterpret_cast<const unsigned char*>(end);
    while (p < stop) {
        const unsigned int c = *p;
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
            ++p;
            continue;
        }
        int more;
        unsigned int code;
        unsigned int least;
        if ((c & 0xe0) == 0xc0) {
            more = 1, code = c & 0x1f, least = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2, code = c & 0x0f, least = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (stop - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            code = code << 6 | (p[i] & 0x3f);
        }
        // No overlong forms, no surrogates, nothing past the last code point.
        if (code < least || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
        p += more + 1;
    }
    return true;
}

// A decimal number as a person writes one: a sign, digits with or without a point,
// an exponent. Hexadecimal, inf, nan and a comma for the point are not.
bool isDecimal(const std::string& t)
{
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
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
        if (i == start) return false;
    }
    return i == t.size();
}

// Whether a decimal number whose value the type cannot hold is too small for it
// rather than too large: its first significant digit stands below the units.
bool belowOne(const std::string& t)
{
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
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
    if (!found) return true;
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
    return place + exponent < 0;
}

// Reads a decimal number into a float or a double. A value too small for the type
// becomes a zero of its sign; one too large is infinite, which no limit admits.
template <typename T>
T decimalValue(const std::string& t)
{
    const char* begin = t.c_str() + (t[0] == '+' ? 1 : 0);
    T value = 0;
    const std::from_chars_result r = std::from_chars(begin, t.c_str() + t.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        const T magnitude = belowOne(t) ? T(0) : std::numeric_limits<T>::infinity();
        value = t[0] == '-' ? -magnitude : magnitude;
    }
    return value;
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

// Reads one value of a parameter into the staged setup, or says why not.
bool readValue(const Parameter& p, int index, const std::string& text, ViewerState& staged,
               std::string& reason)
{
    const std::string name = p.setupName;
    if (p.kind == ParameterKind::shadeModel) {
        if (text == "smooth" || text == "flat") {
            staged.shadeModel = text == "flat" ? ShadeModel::flat : ShadeModel::smooth;
            return true;
        }
        reason = name + " \"" + text + "\" is neither smooth nor flat";
        return false;
    }
    if (p.kind == ParameterKind::onOff) {
        if (text == "on" || text == "off") {
            parameterInts(staged, p)[index] = text == "on" ? 1 : 0;
            return true;
        }
        reason = name + " \"" + text + "\" is neither on nor off";
        return false;
    }
    if (p.kind == ParameterKind::lightType) {
        if (text == "positional" || text == "directional") {
            parameterFloats(staged, p)[index] = text == "positional" ? 1 : 0;
            return true;
        }
        reason = name + " \"" + text + "\" is neither positional nor directional";
        return false;
    }
    if (!isDecimal(text)) {
        reason = name + ": \"" + text + "\" is not a decimal number";
        return false;
    }
    // The limits that the keys keep, inclusive, a float's as the float it is clamped
    // to; an angle that wraps may lie anywhere that no key leaves.
    const std::string outside =
        name + " " + text + " is outside " + limitText(p, p.min) + " to " + limitText(p, p.max);
    if (p.kind == ParameterKind::colour || p.kind == ParameterKind::value) {
        const float v = decimalValue<float>(text);
        if (!(v >= p.min && v <= p.max)) {
            reason = outside;
            return false;
        }
        parameterFloats(staged, p)[index] = v;
        return true;
    }
    const double v = decimalValue<double>(text);
    if (v == unbounded || v == -unbounded) {
        reason = name + " " + text + " is not a finite number";
        return false;
    }
    if (!(v >= p.min && v <= p.max)) {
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

std::string plural(int count, const char* word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// One line after the first: blank, a comment, or "name: values".
bool readLine(const char* begin, const char* end, int lineNumber, int version, int firstLine[],
              ViewerState& staged, std::string& reason)
{
    const char* comment = static_cast<const char*>(std::memchr(begin, '#', end - begin));
    if (comment) end = comment;
    if (trimmed(begin, end).empty()) return true;
    const char* colon = static_cast<const char*>(std::memchr(begin, ':', end - begin));
    if (!colon) {
        reason = "expected \"name: values\"";
        return false;
    }
    const std::string name = trimmed(begin, colon);
    const ParameterTable table = parameterTable();
    std::size_t f = 0;
    while (f < table.count && name != table.rows[f].setupName) ++f;
    if (f == table.count) {
        reason = "unknown name \"" + name + "\"";
        return false;
    }
    const Parameter& field = table.rows[f];
    if (version < 2 && newInVersion2(field.id)) {
        reason = name + " is new in tavrosk setup 2; the file says tavrosk setup " + std::to_string(version);
        return false;
    }
    if (firstLine[f] != 0) {
        reason = name + " is given twice (first on line " + std::to_string(firstLine[f]) + ")";
        return false;
    }
    firstLine[f] = lineNumber;
    const std::vector<std::string> values = splitValues(colon + 1, end);
    if (static_cast<int>(values.size()) != field.count) {
        reason = name + " takes " + plural(field.count, "value") + ", not " +
                 std::to_string(values.size());
        return false;
    }
    for (int i = 0; i < field.count; ++i) {
        if (!readValue(field, i, values[i], staged, reason)) return false;
    }
    return true;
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
                text += setup.shadeModel == ShadeModel::flat ? "flat" : "smooth";
                break;
            case ParameterKind::onOff:
                text += parameterInts(setup, p)[i] ? "on" : "off";
                break;
            case ParameterKind::lightType:
                text += parameterFloats(setup, p)[i] == 0 ? "directional" : "positional";
                break;
            case ParameterKind::windowSize:
                text += std::to_string(parameterInts(setup, p)[i]);
                break;
            }
        }
        text += '\n';
    }
    return text;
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
    // A byte-order mark, as some editors write one, is no part of the first line.
    if (size >= 3 && std::memcmp(data, "\xef\xbb\xbf", 3) == 0) line += 3;
    for (int lineNumber = 1; lineNumber == 1 || line < end; ++lineNumber) {
        const char* newline = static_cast<const char*>(std::memchr(line, '\n', end - line));
        const char* lineEnd = newline ? newline : end;
        const char* next = newline ? newline + 1 : end;
        if (lineEnd > line && lineEnd[-1] == '\r') --lineEnd;  // CRLF reads as LF
        std::string reason;
        if (static_cast<std::size_t>(lineEnd - line) > setupLineLimit) {
            reason = "the line is longer than 4 KiB";
        } else if (!isText(line, lineEnd)) {
            reason = "the line holds bytes that are not text";
        } else if (lineNumber == 1) {
            const std::string header = trimmed(line, lineEnd);
            version = headerVersion(header);
            if (version == 0)
                reason = std::string("not a tavrosk setup: the first line must read \"") +
                         setupHeader + "\"";
            else if (version < 0 || version > setupVersion)
                reason = "written by a newer Tavrosk: this one reads tavrosk setup 1 and 2, not " + header;
        } else {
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
