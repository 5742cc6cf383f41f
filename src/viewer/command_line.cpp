/*
 * Sorts a command line into run, help, version or refuse, and supplies the texts that answer the
 * last three. parseCommandLine reads the arguments once from left to right and returns at the
 * first that settles the matter, so their order counts. A caller passes any result but run to
 * answerCommandLine, which prints and gives the exit status. The result points into argv, which is
 * left unchanged and must outlive it.
 */
#include "command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct ToolkitOption {
    const char* name;
    // True when the next argument belongs to the option and must be skipped; otherwise the 500x500
    // of "-geometry 500x500" would be taken for the setup file.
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
        // Only the exact spelling matches, so a shortened "-geom" is refused as unknown.
        if (std::strcmp(argument, option.name) == 0) return &option;
    }
    return nullptr;
}

}  // namespace

CommandLine parseCommandLine(int argc, char* const* argv)
{
    // Remembered rather than returned at once, so that the arguments after it are still checked.
    const char* setupFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // "--help --bogus" prints the help, while "--bogus --help" is refused before this test
        // sees the second word.
        if (std::strcmp(argument, "--help") == 0) return {CommandLineAction::help, argument, false, false, nullptr};
        if (std::strcmp(argument, "--version") == 0)
            return {CommandLineAction::version, argument, false, false, nullptr};
        if (const ToolkitOption* option = findToolkitOption(argument)) {
            if (option->takesValue) {
                if (i + 1 >= argc) return {CommandLineAction::refuse, argument, true, false, nullptr};
                // The value is skipped unread, so in "-display --help" the second word is the
                // display's name and prints no help.
                ++i;
            }
            continue;
        }
        // A lone "-" is no option and goes on to be the setup file's name.
        if (argument[0] == '-' && argument[1] != '\0')
            return {CommandLineAction::refuse, argument, false, false, nullptr};
        if (setupFile) return {CommandLineAction::refuse, argument, false, true, nullptr};
        // The toolkit leaves a word that is no option of its own alone.
        setupFile = argument;
    }
    return {CommandLineAction::run, nullptr, false, false, setupFile};
}

// TAVROSK_VERSION has to be a string literal, as the compiler joins the two into one.
const char* versionText() { return "tavrosk " TAVROSK_VERSION; }

const char* usageText()
{
    return "Usage: tavrosk [toolkit-option ...] [setup-file]\n"
           "       tavrosk --help | --version\n"
           "\n"
           "An interactive viewer for fixed-function OpenGL lighting and materials: edit a\n"
           "material and a spotlight from the keyboard, the mouse and a pop-up menu, and\n"
           "watch the lit scene change. F7 to F10 print the settings, F1 and F2 save the\n"
           "picture.\n"
           "\n"
           "Options:\n"
           "  --help             print this text and exit\n"
           "  --version          print the version and exit\n"
           "  setup-file         start from this setup, as F5 saves it to VarnoltSetup.txt\n"
           "                     (F6 reloads that file); a missing or faulty file is one\n"
           "                     line on standard error and exit status 2\n"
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
    // Static so that the pointer returned stays valid after the call, but only until the next
    // call, which overwrites the text.
    static std::string text;
    // A std::string must not be built from null, which option is for a run result.
    const std::string option = commandLine.option ? commandLine.option : "";
    if (commandLine.missingValue)
        text = "tavrosk: option " + option + " needs a value";
    else if (commandLine.secondFile)
        text = "tavrosk: one setup file only, not also " + option;
    else
        text = "tavrosk: unknown option " + option;
    text += "; see tavrosk --help";
    return text.c_str();
}

int answerCommandLine(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLineAction::help:
        // The usage text ends in its own newline; the version and the refusal do not, so theirs is
        // added when printing.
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
    // Run prints nothing and gives 0, the same as help and version, so a caller must test the
    // action and not this status to decide whether to go on.
    return 0;
}
