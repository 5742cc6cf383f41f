// The -geometry value as the viewer hands it to the toolkit: a size is always there,
// and anything X would not parse is refused before the toolkit sees it. The words
// of a command line: options until a "--", then file names only; each refusal one
// line; the help's list of options, which comes from the table the parsing reads.
#include "app/command_line.h"
#include "files/failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The command line of the program started with these words after its name; the
// words live as long as it does, as the command line points into them.
struct ParsedWords {
    // The order of the steps matters: the copy is completed first, then pointed into, then parsed.
    // With no arguments the parser still gets a count of 1, the program's name.
    explicit ParsedWords(const std::vector<std::string>& arguments) : words(arguments)
    {
        // The name goes in before any pointer is taken. Inserting at the front moves the strings,
        // and a short string may keep its characters inside the object itself, so pointers taken
        // earlier would be left dangling.
        words.insert(words.begin(), "tavrosk");
        // The loop must go by reference: a pointer into a by-value copy would dangle after its
        // turn.
        for (std::string& word : words) argv.push_back(word.data());
        // No null pointer follows the last word, as one would in main's argv, so the count alone
        // bounds what may be read.
        line = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    // A copy's argv would still point into the words of the object it was copied from. Deleting
    // this also leaves the type without an implicit move.
    ParsedWords(const ParsedWords&) = delete;
    // Owns the characters; it must not be changed once argv has been filled.
    std::vector<std::string> words;
    std::vector<char*> argv;
    CommandLine line;
};

// The words as a trace names them, each in brackets.
std::string shownWords(const std::vector<std::string>& arguments)
{
    // An empty word shows as [], so {"--save-image", ""} gives [--save-image][] and differs from
    // the option alone.
    std::string shown;
    for (const std::string& word : arguments) shown += "[" + word + "]";
    return shown;
}

// The default width and height differ, 500 and 400, so that a mix-up of the two would show. Each
// is filled in on its own: 0x300+1+2 keeps its height and becomes 500x300+1+2, while 640 keeps its
// width and becomes 640x400.
TEST(CompleteGeometry, FillsInTheDefaultSizeWhereTheValueGivesNoneOrZero)
{
    // The accepted rows also fix the spelling of the result: a leading = is dropped, X becomes x,
    // and -0 keeps its sign, since in X it measures from the right or bottom edge. The limit lies
    // between 32767, accepted, and 32768, refused. A lone offset or a trailing space is refused.
    const struct {
        const char* geometry;
        const char* completed;  // null: refused
    } cases[] = {
        {"640x480+10+20", "640x480+10+20"},
        {"640X480", "640x480"},
        {"=640x480-5+7", "640x480-5+7"},
        {"+10+20", "500x400+10+20"},
        {"-0-0", "500x400-0-0"},
        {"0x0", "500x400"},
        {"0x300+1+2", "500x300+1+2"},
        {"640", "640x400"},
        {"x300", "500x300"},
        {"32767x32767+32767-32767", "32767x32767+32767-32767"},
        {"", nullptr},
        {"=", nullptr},
        {"abc", nullptr},
        {"640x", nullptr},
        {"640x480+10", nullptr},
        {"640x480+10+20+30", nullptr},
        {"640x480 ", nullptr},
        {"+-10+20", nullptr},
        {"32768x100", nullptr},
        {"100x100+99999999999+0", nullptr},
    };
    for (const auto& c : cases) {
        // A marker that no row expects, so a value accepted without writing its result fails the
        // comparison.
        std::string completed = "untouched";
        const bool accepted = completeGeometry(c.geometry, 500, 400, completed);
        EXPECT_EQ(accepted, c.completed != nullptr) << c.geometry;
        // Both are tested because the EXPECT above lets the loop go on: after a wrongly accepted
        // value the expected text is null, and comparing a string with a null pointer is
        // undefined.
        if (accepted && c.completed) {
            EXPECT_EQ(completed, c.completed) << c.geometry;
        }
    }
}

TEST(ParseCommandLine, NamesTheGeometrysValueForStartUpAndRefusesABadOne)
{
    // Arrays rather than literals, because argv takes pointers to writable characters.
    char program[] = "tavrosk", option[] = "-geometry", good[] = "+1+2", bad[] = "big", sync[] = "-sync";
    char* fine[] = {program, sync, option, good};
    const CommandLine run = parseCommandLine(4, fine);
    EXPECT_EQ(run.action, CommandLineAction::run);
    // The index is that of the value, not of the option: program 0, -sync 1, -geometry 2, +1+2 3.
    EXPECT_EQ(run.geometry, 3);

    char* refused[] = {program, option, bad};
    const CommandLine refusal = parseCommandLine(3, refused);
    EXPECT_EQ(refusal.action, CommandLineAction::refuse);
    EXPECT_EQ(failureLine(refusalOf(refusal)), "tavrosk: -geometry takes WxH+X+Y, not big; see tavrosk --help\n");
}

// A "--" ends the options only where an option is expected. In {"-display", "--", "--"} the first
// is the display's value and the second ends the options, so there is no setup file and the
// toolkit's count is 3. Help wins over a later bad word, as in {"-iconic", "-h", "-x"}, and an
// empty file name is refused as empty even when it comes second.
TEST(ParseCommandLine, TellsOptionsFromTheSetupFileAndWhatTheToolkitMaySee)
{
    const struct {
        std::vector<std::string> arguments;
        CommandLineAction action;
        // Null in a run row means that no setup file was named.
        const char* setupFile;  // for run
        // Counts the words before the "--" that ends the options, the program's name included:
        // {"-sync", "--", "-iconic"} gives 2, and {"--save-image", "-x.png", "a.txt"}, with no
        // such "--", gives 4.
        int toolkitArgc;        // for run
        // Written without the final newline, which the comparison adds.
        const char* refusal;    // for refuse
    } cases[] = {
        {{}, CommandLineAction::run, nullptr, 1, nullptr},
        {{"class.txt"}, CommandLineAction::run, "class.txt", 2, nullptr},
        {{"-"}, CommandLineAction::run, "-", 2, nullptr},
        {{"--", "-x.txt"}, CommandLineAction::run, "-x.txt", 1, nullptr},
        {{"-sync", "--", "-iconic"}, CommandLineAction::run, "-iconic", 2, nullptr},
        {{"-display", "--", "--"}, CommandLineAction::run, nullptr, 3, nullptr},
        {{"--", "--help"}, CommandLineAction::run, "--help", 1, nullptr},
        {{"--", "--"}, CommandLineAction::run, "--", 1, nullptr},
        {{"a.txt", "--"}, CommandLineAction::run, "a.txt", 2, nullptr},
        {{"-h"}, CommandLineAction::help, nullptr, 0, nullptr},
        {{"-iconic", "-h", "-x"}, CommandLineAction::help, nullptr, 0, nullptr},
        {{"--help"}, CommandLineAction::help, nullptr, 0, nullptr},
        {{"--version"}, CommandLineAction::version, nullptr, 0, nullptr},
        {{"-help"}, CommandLineAction::refuse, nullptr, 0, "tavrosk: unknown option -help; see tavrosk --help"},
        {{"--", "a.txt", "b.txt"}, CommandLineAction::refuse, nullptr, 0,
         "tavrosk: one setup file only, not also b.txt; see tavrosk --help"},
        {{""}, CommandLineAction::refuse, nullptr, 0, "tavrosk: a setup file name is empty"},
        {{"--", ""}, CommandLineAction::refuse, nullptr, 0, "tavrosk: a setup file name is empty"},
        {{"a.txt", ""}, CommandLineAction::refuse, nullptr, 0, "tavrosk: a setup file name is empty"},
        {{"-display", ""}, CommandLineAction::run, nullptr, 3, nullptr},
        // A forgotten image name: the empty word and "--" are no names.
        {{"--save-image", ""}, CommandLineAction::refuse, nullptr, 0, "tavrosk: the file name after --save-image is empty"},
        {{"--save-image", "--"}, CommandLineAction::refuse, nullptr, 0,
         "tavrosk: --save-image needs a file name before --; see tavrosk --help"},
        {{"--save-image", "--", "a.png"}, CommandLineAction::refuse, nullptr, 0,
         "tavrosk: --save-image needs a file name before --; see tavrosk --help"},
        {{"--save-image", "--.png"}, CommandLineAction::run, nullptr, 3, nullptr},
        {{"--save-image", "-x.png", "a.txt"}, CommandLineAction::run, "a.txt", 4, nullptr},
        // A word with a newline or a tab still makes one line.
        {{"-x\ny"}, CommandLineAction::refuse, nullptr, 0, "tavrosk: unknown option -x\\ny; see tavrosk --help"},
        {{"a.txt", "b\t.txt"}, CommandLineAction::refuse, nullptr, 0,
         "tavrosk: one setup file only, not also b\\t.txt; see tavrosk --help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shownWords(c.arguments));
        // Must outlive the checks below, as the parsed line and its file names point into its
        // words.
        const ParsedWords parsed(c.arguments);
        const CommandLine& line = parsed.line;
        // An ASSERT, as the checks below depend on the action. A mismatch leaves the whole test,
        // so the rows after it are not run.
        ASSERT_EQ(line.action, c.action);
        if (c.action == CommandLineAction::run) {
            // Null becomes "(none)" on both sides, since a std::string must not be built from a
            // null pointer; a failure then also prints readably.
            EXPECT_EQ(std::string(line.setupFile ? line.setupFile : "(none)"),
                      c.setupFile ? c.setupFile : "(none)");
            EXPECT_EQ(line.toolkitArgc, c.toolkitArgc);
        }
        if (c.action == CommandLineAction::refuse) {
            EXPECT_EQ(failureLine(refusalOf(line)), std::string(c.refusal) + "\n");
        }
    }
}

// --scale takes one digit from 1 to 8, and only beside --save-image, whose picture it
// sizes; the last one given counts.
TEST(ParseCommandLine, TakesAScaleFrom1To8BesideASavedImageOnly)
{
    const struct {
        std::vector<std::string> arguments;
        int scale;            // for run
        const char* refusal;  // null: run
    } cases[] = {
        {{"--save-image", "a.png"}, 1, nullptr},
        {{"--save-image", "a.png", "--scale", "1"}, 1, nullptr},
        {{"--scale", "2", "--save-image", "a.png"}, 2, nullptr},
        {{"--scale", "8", "-sync", "--save-image", "a.png", "a.txt"}, 8, nullptr},
        {{"--scale", "3", "--scale", "5", "--save-image", "a.png"}, 0,
         "tavrosk: option --scale is given twice; see tavrosk --help"},
        {{"-iconic", "--save-image", "a.png"}, 1, nullptr},
        {{"--save-image", "a.png", "--scale", "0"}, 0, "tavrosk: --scale takes a whole number from 1 to 8, not 0; see tavrosk --help"},
        {{"--save-image", "a.png", "--scale", "9"}, 0, "tavrosk: --scale takes a whole number from 1 to 8, not 9; see tavrosk --help"},
        {{"--save-image", "a.png", "--scale", "x"}, 0, "tavrosk: --scale takes a whole number from 1 to 8, not x; see tavrosk --help"},
        {{"--save-image", "a.png", "--scale", "02"}, 0, "tavrosk: --scale takes a whole number from 1 to 8, not 02; see tavrosk --help"},
        {{"--save-image", "a.png", "--scale", "2.0"}, 0, "tavrosk: --scale takes a whole number from 1 to 8, not 2.0; see tavrosk --help"},
        {{"--save-image", "a.png", "--scale", ""}, 0, "tavrosk: --scale takes a whole number from 1 to 8, not ; see tavrosk --help"},
        {{"--save-image", "a.png", "--scale"}, 0, "tavrosk: option --scale needs a value; see tavrosk --help"},
        {{"--scale", "2"}, 0, "tavrosk: --scale sizes the picture that --save-image saves, and there is none; see tavrosk --help"},
        {{"--scale", "2", "--", "--save-image"}, 0,
         "tavrosk: --scale sizes the picture that --save-image saves, and there is none; see tavrosk --help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(shownWords(c.arguments));
        const ParsedWords parsed(c.arguments);
        const CommandLine& line = parsed.line;
        if (c.refusal) {
            ASSERT_EQ(line.action, CommandLineAction::refuse);
            EXPECT_EQ(failureLine(refusalOf(line)), std::string(c.refusal) + "\n");
        } else {
            ASSERT_EQ(line.action, CommandLineAction::run);
            EXPECT_EQ(line.scale, c.scale);
        }
    }
}

// -iconic is named for start-up, which makes --save-image's window an icon itself;
// after "--" it is a file's name.
TEST(ParseCommandLine, NamesTheIconicOptionForStartUp)
{
    char program[] = "tavrosk", sync[] = "-sync", iconic[] = "-iconic", save[] = "--save-image", name[] = "a.png",
         end[] = "--";
    char* named[] = {program, sync, iconic, save, name};
    // An index into argv again: program 0, -sync 1, -iconic 2.
    EXPECT_EQ(parseCommandLine(5, named).iconic, 2);
    char* none[] = {program, save, name, end, iconic};
    const CommandLine file = parseCommandLine(5, none);
    // 0 can mean "not given" because index 0 is the program's name and never an option.
    EXPECT_EQ(file.iconic, 0);
    EXPECT_STREQ(file.setupFile, "-iconic");
}

// The help lines up each option's text in one column, its further lines under its
// first; and every option that it names is one that the parsing takes.
TEST(UsageText, ListsEveryOptionThatTheParsingTakes)
{
    const std::string usage = usageText();
    // Each piece starts with a newline, so it matches only at the start of a line, and its spaces
    // pin the column. The --save-image entry is one string of two literals: its second line is
    // indented by 21 spaces, the width of "  --save-image FILE  ".
    for (const char* line : {
             "\n  --help, -h         print this text and exit\n",
             "\n  --save-image FILE  draw one frame at the window's size, save it to FILE in\n"
             "                     the format its extension names (.png, .tga or .bmp)\n",
             "\n  --scale N          with --save-image: the picture N times the window's size\n",
             "\n  --                 end the options: the word after it is the setup file,\n",
             "\n  -geometry WxH+X+Y  the window's size and place (default 500x500+50+50)\n",
             "\nToolkit options (freeglut):\n  -display DISPLAY   the X display to use\n",
         }) {
        EXPECT_NE(usage.find(line), std::string::npos) << "the help lacks" << line;
    }
    int options = 0;
    // An option's line is a newline, two spaces and a dash; the further lines of a text are
    // indented deeper and do not match. The search resumes one character past the last match, so
    // it moves on and ends at npos.
    for (std::size_t at = 0; (at = usage.find("\n  -", at)) != std::string::npos; ++at) {
        // Skips the newline and the two spaces, to land on the dash.
        const std::size_t start = at + 3;
        // The name ends at a space or a comma, so "--help, -h" yields --help, and the short form
        // is not tried here.
        std::string name = usage.substr(start, usage.find_first_of(" ,", start) - start);
        SCOPED_TRACE(name);
        ++options;
        // The extra word serves as the value of an option that takes one. It need not suit them
        // all: --scale refuses 1x1, but for its value.
        std::string program = "tavrosk", value = "1x1";
        std::vector<char*> argv = {program.data(), name.data(), value.data()};
        const CommandLine line = parseCommandLine(3, argv.data());
        // Only a refusal for an option the parser does not know fails; help, version, run and
        // other refusals all show that the name was recognised.
        EXPECT_FALSE(line.action == CommandLineAction::refuse && line.refusal == Refusal::unknownOption);
    }
    // Guards against a loop that matched too little and so passed without testing. The number has
    // to change whenever the help gains or loses an option line.
    EXPECT_EQ(options, 12);
}

}  // namespace
