#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// What a row of the options stands for.
enum class OptionKind {
    help, version, saveImage, scale, endOfOptions, setupFile,
    // Options that glutInit takes itself, and two of them that the viewer reads too.
    toolkit, geometry, iconic,
};

// One row serves both the parser and the help. A non-null `argument` is more than help text: it
// makes the parser demand a following word.
struct OptionRow {
    const char* name;
    const char* alias;     // another name for the same option, or null
    const char* argument;  // the value it takes, as the help names it, or null
    // The help's text, its lines apart by newlines.
    const char* help;
    OptionKind kind;
};

// Every option, in the order the help lists them. The setup file is no option, but
// the help tells of it among them.
const OptionRow optionRows[] = {
    {"--help", "-h", nullptr, "print this text and exit", OptionKind::help},
    {"--version", nullptr, nullptr, "print the version and exit", OptionKind::version},
    {"--save-image", nullptr, "FILE",
     "draw one frame at the window's size, save it to FILE in\n"
     "the format its extension names (.png, .tga or .bmp)\n"
     "and exit: status 0 once saved, 1 with one line on\n"
     "standard error when the save fails, the window system\n"
     "gives no answer within 10 seconds or the drawing takes\n"
     "more than 300; another extension is exit status 2.\n"
     "The frame is drawn off screen, so a covered or -iconic\n"
     "window saves the same picture, but the window needs a\n"
     "display:\n"
     "xvfb-run -a tavrosk --save-image a.png a.txt",
     OptionKind::saveImage},
    {"--scale", nullptr, "N",
     "with --save-image: the picture N times the window's size\n"
     "each way (N from 1 to 8), text, lines and vectors with\n"
     "it; a picture larger than OpenGL draws is exit status 2",
     OptionKind::scale},
    {"--", nullptr, nullptr,
     "end the options: the word after it is the setup file,\n"
     "even one that begins with -",
     OptionKind::endOfOptions},
    {"setup-file", nullptr, nullptr,
     "start from this setup, as F5 saves it to VarnoltSetup.txt\n"
     "(F6 reloads that file); a file that is missing, faulty\n"
     "or not a regular file, or an empty name, is one line on\n"
     "standard error and exit status 2",
     OptionKind::setupFile},
    {"-display", nullptr, "DISPLAY", "the X display to use", OptionKind::toolkit},
    {"-geometry", nullptr, "WxH+X+Y", "the window's size and place (default 500x500+50+50)", OptionKind::geometry},
    {"-iconic", nullptr, nullptr, "start with the window iconified", OptionKind::iconic},
    {"-direct", nullptr, nullptr, "ask for a direct rendering context", OptionKind::toolkit},
    {"-indirect", nullptr, nullptr, "ask for an indirect rendering context", OptionKind::toolkit},
    {"-sync", nullptr, nullptr, "make X calls synchronous, for debugging", OptionKind::toolkit},
    {"-gldebug", nullptr, nullptr, "report OpenGL errors after each frame", OptionKind::toolkit},
};

// Decides which of the help's two lists a row goes in. Geometry and iconic have kinds of their own
// because the parser records them, yet they are still listed with the toolkit's options.
bool isToolkitOption(OptionKind kind)
{
    return kind == OptionKind::toolkit || kind == OptionKind::geometry || kind == OptionKind::iconic;
}

// Matches whole words only, so "--scale=2" is unknown while "--scale" followed by "2" is found.
// The setup-file row is passed over because it is there for the help alone. The pointer returned
// is into the constant table, or null when nothing matches.
const OptionRow* findOption(const char* argument)
{
    for (const OptionRow& row : optionRows) {
        if (row.kind == OptionKind::setupFile) continue;
        if (std::strcmp(argument, row.name) == 0 || (row.alias && std::strcmp(argument, row.alias) == 0))
            return &row;
    }
    return nullptr;
}

// The help's lines for the rows of one group: the name, its alias and its value in
// one column, the help text in the next, its further lines under its first.
std::string optionLines(bool toolkit)
{
    // The longest labels, such as "  --save-image FILE", have 19 characters, and two spaces after
    // them make 21. A longer label would push its first help line to the right while its further
    // lines still began at this column.
    const std::size_t helpColumn = 21;
    std::string lines;
    for (const OptionRow& row : optionRows) {
        if (isToolkitOption(row.kind) != toolkit) continue;
        std::string label = std::string("  ") + row.name;
        if (row.alias) label += std::string(", ") + row.alias;
        if (row.argument) label += std::string(" ") + row.argument;
        label.resize(std::max(label.size() + 2, helpColumn), ' ');
        lines += label;
        for (const char* text = row.help; *text; ++text) {
            lines += *text;
            if (*text == '\n') lines += std::string(helpColumn, ' ');
        }
        lines += '\n';
    }
    return lines;
}

// The last five values are no image format, no geometry index, no toolkit words, scale 1 and no
// iconic index. They follow the order of CommandLine's fields, so a field added there must be
// added here, in answer and at the end of parseCommandLine.
CommandLine refuse(Refusal refusal, const char* argument)
{
    return {CommandLineAction::refuse, refusal, argument, nullptr, nullptr, ImageFormat::none, 0, 0, 1, 0};
}

CommandLine answer(CommandLineAction action, const char* argument)
{
    return {action, Refusal::none, argument, nullptr, nullptr, ImageFormat::none, 0, 0, 1, 0};
}

// X keeps sizes and places in 16-bit fields.
constexpr int largestCoordinate = 32767;

// Reads the digits at text into value; false where there are none or the number is
// larger than a coordinate.
bool readNumber(const char*& text, int& value)
{
    // `text` is the caller's own pointer and moves past the digits read, so the caller carries on
    // from the first character that is not a digit.
    const char* start = text;
    value = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        value = value * 10 + (*text++ - '0');
        // Checked after each digit, so the value never exceeds 327679 before the number is
        // refused, and a long run of digits cannot overflow an int.
        if (value > largestCoordinate) return false;
    }
    return text != start;
}

// Only `a` is lowered, so `b` must be given in lower case. The final comparison holds only when
// both end together: ".PNG" matches ".png", but ".pngx" and ".pn" do not.
bool sameLetters(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != *b) return false;
    return *a == *b;
}

}  // namespace

ImageFormat imageFormatOf(const char* fileName)
{
    // The directories are cut off first, so that a dot in one of them is not taken for an
    // extension: "shots.png/frame" has none, while "a.b.TGA" is a TGA.
    const char* base = std::strrchr(fileName, '/');
    base = base ? base + 1 : fileName;
    const char* dot = std::strrchr(base, '.');
    // ".png" alone is a hidden file's whole name, no extension.
    if (!dot || dot == base) return ImageFormat::none;
    if (sameLetters(dot, ".tga")) return ImageFormat::tga;
    if (sameLetters(dot, ".bmp")) return ImageFormat::bmp;
    if (sameLetters(dot, ".png")) return ImageFormat::png;
    return ImageFormat::none;
}

CommandLine parseCommandLine(int argc, char* const* argv)
{
    const char* setupFile = nullptr;
    const char* saveImage = nullptr;
    ImageFormat saveFormat = ImageFormat::none;
    const char* scaleOption = nullptr;
    int scale = 1;
    int geometry = 0, iconic = 0;
    int toolkitArgc = argc;
    bool optionsEnded = false;
    bool given[std::size(optionRows)] = {};
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
            const OptionRow* option = findOption(argument);
            if (!option) return refuse(Refusal::unknownOption, argument);
            // Which of two values would hold is no guess to leave to a reader.
            const std::size_t row = static_cast<std::size_t>(option - optionRows);
            if (given[row]) return refuse(Refusal::repeatedOption, argument);
            given[row] = true;
            if (option->argument && i + 1 >= argc) return refuse(Refusal::missingValue, argument);
            switch (option->kind) {
            case OptionKind::help:
                return answer(CommandLineAction::help, argument);
            case OptionKind::version:
                return answer(CommandLineAction::version, argument);
            case OptionKind::endOfOptions:
                optionsEnded = true;
                toolkitArgc = i;
                break;
            case OptionKind::saveImage:
                saveImage = argv[++i];
                // "--" here is a forgotten name, not one given.
                if (saveImage[0] == '\0') return refuse(Refusal::emptyImageName, argument);
                if (std::strcmp(saveImage, "--") == 0) return refuse(Refusal::imageNameIsEnd, argument);
                saveFormat = imageFormatOf(saveImage);
                if (saveFormat == ImageFormat::none) {
                    const char* base = std::strrchr(saveImage, '/');
                    base = base ? base + 1 : saveImage;
                    std::string hidden = std::string("a") + base;
                    const bool onlyExtension = imageFormatOf(hidden.c_str()) != ImageFormat::none;
                    return refuse(onlyExtension ? Refusal::imageNameOnlyExtension : Refusal::badImageName, saveImage);
                }
                break;
            case OptionKind::scale: {
                // One digit alone: "08", "+2" and " 2" are no scale.
                const char* value = argv[++i];
                if (value[0] < '1' || value[0] > '0' + largestScale || value[1] != '\0')
                    return refuse(Refusal::badScale, value);
                scale = value[0] - '0';
                scaleOption = argument;
                break;
            }
            case OptionKind::geometry: {
                ++i;
                std::string completed;
                if (!completeGeometry(argv[i], 1, 1, completed)) return refuse(Refusal::badGeometry, argv[i]);
                geometry = i;
                break;
            }
            case OptionKind::iconic:
                iconic = i;
                break;
            case OptionKind::toolkit:
                if (option->argument) ++i;
                break;
            case OptionKind::setupFile:
                break;
            }
            continue;
        }
        // The toolkit leaves a word that is no option of its own alone. An empty one
        // would only be refused later by the system, under no name at all.
        if (argument[0] == '\0') return refuse(Refusal::emptyFile, argument);
        if (setupFile) return refuse(Refusal::secondFile, argument);
        setupFile = argument;
    }
    // The window itself is drawn at its size: only a saved picture has a scale.
    if (scaleOption && !saveImage) return refuse(Refusal::scaleWithoutImage, scaleOption);
    return {CommandLineAction::run, Refusal::none, nullptr, setupFile, saveImage, saveFormat, geometry, toolkitArgc,
            scale, iconic};
}

// Checks a geometry and fills in the parts of its size that are missing or zero, keeping the place
// as written. With defaults of 500 by 500, "x300" becomes "500x300", "300" becomes "300x500" and
// "+10+20" becomes "500x500+10+20". On false, `completed` is left as it was.
bool completeGeometry(const char* geometry, int defaultWidth, int defaultHeight, std::string& completed)
{
    const char* text = geometry;
    // X geometries may begin with "=". It is accepted but not copied into the completed text.
    if (*text == '=') ++text;
    int width = 0, height = 0;
    const bool sized = std::isdigit(static_cast<unsigned char>(*text)) || *text == 'x' || *text == 'X';
    if (sized) {
        // Either number may be left out but not both: "300" and "x300" pass, while "300x" fails
        // because an x must be followed by a height.
        const bool hasWidth = std::isdigit(static_cast<unsigned char>(*text));
        if (hasWidth && !readNumber(text, width)) return false;
        if (*text == 'x' || *text == 'X') {
            ++text;
            if (!readNumber(text, height)) return false;
        } else if (!hasWidth) {
            return false;
        }
    }
    // The place is copied as text, not rebuilt from its numbers, because X measures "-0" from the
    // right or bottom edge and "+0" from the left or top. A number alone would lose that
    // difference.
    const char* place = text;
    if (*text != '\0') {
        // A place needs both offsets, each with one sign: "+10" fails on the second pass, and
        // "+-10" fails because no digit follows the first sign.
        for (int offset = 0; offset < 2; ++offset) {
            if (*text != '+' && *text != '-') return false;
            ++text;
            int value;
            if (!readNumber(text, value)) return false;
        }
        if (*text != '\0') return false;
    }
    // Refuses "" and "=", which name neither a size nor a place.
    if (!sized && *place == '\0') return false;
    completed = std::to_string(width > 0 ? width : defaultWidth) + "x"
                + std::to_string(height > 0 ? height : defaultHeight) + place;
    return true;
}

const char* versionText() { return "tavrosk " TAVROSK_VERSION; }

std::string usageText()
{
    return "Usage: tavrosk [toolkit-option ...] [--save-image FILE [--scale N]] [--]\n"
           "               [setup-file]\n"
           "       tavrosk --help | -h | --version\n"
           "\n"
           "An interactive viewer for fixed-function OpenGL lighting and materials: edit a\n"
           "material and a spotlight from the keyboard, the mouse and a pop-up menu, and\n"
           "watch the lit scene change. F7 to F10 print the settings, F1, F2 and F4 save\n"
           "the picture (TGA, BMP, PNG), F5 and F6 save and reload the whole setup.\n"
           "\n"
           "Options:\n"
           + optionLines(false) +
           "\n"
           "Toolkit options (freeglut):\n"
           + optionLines(true) +
           "\n"
           "Every key, mouse and menu binding is listed in the manual page (man tavrosk)\n"
           "and in the Help submenu of the menu on the right mouse button.\n";
}

Failure refusalOf(const CommandLine& commandLine)
{
    const std::string option = commandLine.option ? commandLine.option : "";
    std::string text;
    switch (commandLine.refusal) {
    case Refusal::missingValue:
        text = "option " + option + " needs a value";
        break;
    case Refusal::secondFile:
        text = "one setup file only, not also " + option;
        break;
    // --help has nothing to add about a name that is not there.
    case Refusal::emptyFile:
        return {"a setup file name is empty"};
    case Refusal::emptyImageName:
        return {"the file name after " + option + " is empty"};
    case Refusal::imageNameIsEnd:
        text = option + " needs a file name before --";
        break;
    case Refusal::badGeometry:
        text = "-geometry takes WxH+X+Y, not " + option;
        break;
    case Refusal::badImageName:
        text = "--save-image saves a .png, .tga or .bmp file, not " + option;
        break;
    case Refusal::imageNameOnlyExtension:
        text = "--save-image " + option + " has an extension but no name before it (such as shiny" +
               option.substr(option.rfind('.')) + ")";
        break;
    case Refusal::repeatedOption:
        text = "option " + option + " is given twice";
        break;
    case Refusal::badScale:
        text = "--scale takes a whole number from 1 to 8, not " + option;
        break;
    case Refusal::scaleWithoutImage:
        text = "--scale sizes the picture that --save-image saves, and there is none";
        break;
    case Refusal::none:
    case Refusal::unknownOption:
        text = "unknown option " + option;
        break;
    }
    return {text + "; see tavrosk --help"};
}

// Returns the exit status: 0 for help and version, 2 for a refusal. A run prints nothing and gives
// 0 as well, so it is the action, not this number, that tells whether the program should go on.
int answerCommandLine(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLineAction::help:
        std::fputs(usageText().c_str(), stdout);
        return 0;
    case CommandLineAction::version:
        std::printf("%s\n", versionText());
        return 0;
    case CommandLineAction::refuse:
        printFailure(refusalOf(commandLine));
        return 2;
    case CommandLineAction::run:
        break;
    }
    return 0;
}
