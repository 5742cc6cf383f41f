#include "app/command_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

struct ToolkitOption {
    const char* name;
    bool takesValue;
};

// The options freeglut's glutInit takes itself.
const ToolkitOption toolkitOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-iconic", false}, {"-direct", false},
    {"-indirect", false}, {"-sync", false}, {"-gldebug", false},
};

const ToolkitOption* findToolkitOption(const char* argument)
{
    for (const ToolkitOption& option : toolkitOptions) {
        if (std::strcmp(argument, option.name) == 0) return &option;
    }
    return nullptr;
}

CommandLine refuse(Refusal refusal, const char* argument)
{
    return {CommandLineAction::refuse, refusal, argument, nullptr, nullptr, ImageFormat::none, 0, 0};
}

CommandLine answer(CommandLineAction action, const char* argument)
{
    return {action, Refusal::none, argument, nullptr, nullptr, ImageFormat::none, 0, 0};
}

// X keeps sizes and places in 16-bit fields.
constexpr int largestCoordinate = 32767;

// Reads the digits at text into value; false where there are none or the number is
// larger than a coordinate.
bool readNumber(const char*& text, int& value)
{
    const char* start = text;
    value = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        value = value * 10 + (*text++ - '0');
        if (value > largestCoordinate) return false;
    }
    return text != start;
}

bool sameLetters(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != *b) return false;
    return *a == *b;
}

}  // namespace

ImageFormat imageFormatOf(const char* fileName)
{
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
    const char* iconic = nullptr;
    int geometry = 0;
    int toolkitArgc = argc;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
            if (std::strcmp(argument, "--") == 0) {
                optionsEnded = true;
                toolkitArgc = i;
                continue;
            }
            if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
                return answer(CommandLineAction::help, argument);
            if (std::strcmp(argument, "--version") == 0) return answer(CommandLineAction::version, argument);
            if (std::strcmp(argument, "--save-image") == 0) {
                if (i + 1 >= argc) return refuse(Refusal::missingValue, argument);
                saveImage = argv[++i];
                saveFormat = imageFormatOf(saveImage);
                if (saveFormat == ImageFormat::none) return refuse(Refusal::badImageName, saveImage);
                continue;
            }
            if (std::strcmp(argument, "-iconic") == 0) iconic = argument;
            const ToolkitOption* option = findToolkitOption(argument);
            if (!option) return refuse(Refusal::unknownOption, argument);
            if (option->takesValue) {
                if (i + 1 >= argc) return refuse(Refusal::missingValue, argument);
                ++i;
                if (std::strcmp(argument, "-geometry") == 0) {
                    std::string completed;
                    if (!completeGeometry(argv[i], 1, 1, completed)) return refuse(Refusal::badGeometry, argv[i]);
                    geometry = i;
                }
            }
            continue;
        }
        // The toolkit leaves a word that is no option of its own alone. An empty one
        // would only be refused later by the system, under no name at all.
        if (argument[0] == '\0') return refuse(Refusal::emptyFile, argument);
        if (setupFile) return refuse(Refusal::secondFile, argument);
        setupFile = argument;
    }
    // An iconic window is never drawn, so no frame would come to save.
    if (saveImage && iconic) return refuse(Refusal::iconicImage, iconic);
    return {CommandLineAction::run, Refusal::none, nullptr, setupFile, saveImage, saveFormat, geometry, toolkitArgc};
}

bool completeGeometry(const char* geometry, int defaultWidth, int defaultHeight, std::string& completed)
{
    const char* text = geometry;
    if (*text == '=') ++text;
    int width = 0, height = 0;
    const bool sized = std::isdigit(static_cast<unsigned char>(*text)) || *text == 'x' || *text == 'X';
    if (sized) {
        const bool hasWidth = std::isdigit(static_cast<unsigned char>(*text));
        if (hasWidth && !readNumber(text, width)) return false;
        if (*text == 'x' || *text == 'X') {
            ++text;
            if (!readNumber(text, height)) return false;
        } else if (!hasWidth) {
            return false;
        }
    }
    const char* place = text;
    if (*text != '\0') {
        for (int offset = 0; offset < 2; ++offset) {
            if (*text != '+' && *text != '-') return false;
            ++text;
            int value;
            if (!readNumber(text, value)) return false;
        }
        if (*text != '\0') return false;
    }
    if (!sized && *place == '\0') return false;
    completed = std::to_string(width > 0 ? width : defaultWidth) + "x"
                + std::to_string(height > 0 ? height : defaultHeight) + place;
    return true;
}

const char* versionText() { return "tavrosk " TAVROSK_VERSION; }

const char* usageText()
{
    return "Usage: tavrosk [toolkit-option ...] [--save-image FILE] [--] [setup-file]\n"
           "       tavrosk --help | -h | --version\n"
           "\n"
           "An interactive viewer for fixed-function OpenGL lighting and materials: edit a\n"
           "material and a spotlight from the keyboard, the mouse and a pop-up menu, and\n"
           "watch the lit scene change. F7 to F10 print the settings, F1, F2 and F4 save\n"
           "the picture (TGA, BMP, PNG), F5 and F6 save and reload the whole setup.\n"
           "\n"
           "Options:\n"
           "  --help, -h         print this text and exit\n"
           "  --version          print the version and exit\n"
           "  --save-image FILE  draw one frame at the window's size, save it to FILE in\n"
           "                     the format its extension names (.png, .tga or .bmp)\n"
           "                     and exit: status 0 once saved, 1 with one line on\n"
           "                     standard error when the save fails; another extension\n"
           "                     is exit status 2. It opens the window, so it needs a\n"
           "                     display: xvfb-run -a tavrosk --save-image a.png a.txt\n"
           "  --                 end the options: the word after it is the setup file,\n"
           "                     even one that begins with -\n"
           "  setup-file         start from this setup, as F5 saves it to VarnoltSetup.txt\n"
           "                     (F6 reloads that file); a file that is missing, faulty\n"
           "                     or not a regular file, or an empty name, is one line on\n"
           "                     standard error and exit status 2\n"
           "\n"
           "Toolkit options (freeglut):\n"
           "  -display DISPLAY   the X display to use\n"
           "  -geometry WxH+X+Y  the window's size and place (default 500x500+50+50)\n"
           "  -iconic            start with the window iconified\n"
           "  -direct            ask for a direct rendering context\n"
           "  -indirect          ask for an indirect rendering context\n"
           "  -sync              make X calls synchronous, for debugging\n"
           "  -gldebug           report OpenGL errors after each frame\n"
           "\n"
           "Every key, mouse and menu binding is listed in the manual page (man tavrosk)\n"
           "and in the Help submenu of the menu on the right mouse button.\n";
}

const char* refusalText(const CommandLine& commandLine)
{
    static std::string text;
    const std::string option = commandLine.option ? commandLine.option : "";
    switch (commandLine.refusal) {
    case Refusal::missingValue:
        text = "tavrosk: option " + option + " needs a value";
        break;
    case Refusal::secondFile:
        text = "tavrosk: one setup file only, not also " + option;
        break;
    case Refusal::emptyFile:
        // --help has nothing to add about a name that is not there.
        text = "tavrosk: a setup file name is empty";
        return text.c_str();
    case Refusal::badGeometry:
        text = "tavrosk: -geometry takes WxH+X+Y, not " + option;
        break;
    case Refusal::badImageName:
        text = "tavrosk: --save-image saves a .png, .tga or .bmp file, not " + option;
        break;
    case Refusal::iconicImage:
        text = "tavrosk: --save-image draws no frame into an -iconic window";
        break;
    case Refusal::none:
    case Refusal::unknownOption:
        text = "tavrosk: unknown option " + option;
        break;
    }
    text += "; see tavrosk --help";
    return text.c_str();
}

int answerCommandLine(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLineAction::help:
        std::fputs(usageText(), stdout);
        return 0;
    case CommandLineAction::version:
        std::printf("%s\n", versionText());
        return 0;
    case CommandLineAction::refuse:
        std::fprintf(stderr, "%s\n", refusalText(commandLine));
        return 2;
    case CommandLineAction::run:
        break;
    }
    return 0;
}
