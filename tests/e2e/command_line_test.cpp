// The program's own options answer without a display: the test runs the real binary
// with DISPLAY unset, so anything that tried to open a window would fail instead.
#include "support/xdriver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Starts the real binary with chosen arguments and compares its exit status, standard output and
// standard error with what is expected. Tests that need no files go through run, which packs the
// three into an Outcome; tests of setup files and saved pictures make a directory of their own and
// start the program in it. The status tells how far a run came: 0 for an answered option, 2 for
// refused arguments or a refused setup, 1 for a run that got as far as the missing display.
struct Outcome {
    std::string out, err, status;
};

// Asserts nothing itself: a program that does not start or does not end comes back as a status
// text of its own, which then fails the caller's comparison and shows in its message.
Outcome run(const std::vector<std::string>& arguments)
{
    ProgramOptions options;
    options.path = TAVROSK_PATH;
    options.arguments = arguments;
    Program program;
    Outcome outcome;
    if (!startProgram(options, program)) return {"", "", "not started"};
    // Both streams are read after the exit, when the program can add nothing more to them.
    if (waitForExit(program)) {
        outcome.out = takeStdout(program);
        outcome.err = pendingStderr(program);
        outcome.status = describeStatus(program.status);
    } else {
        outcome.status = "still running";
    }
    // Reached from both branches, so a program that outlasted the wait is handed over as well.
    stopProgram(program);
    return outcome;
}

class CommandLineTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test, and changes the environment of the test process
    // itself. Nothing here puts DISPLAY back, so tests that run later in the same process are
    // without it too.
    static void SetUpTestSuite() { unsetenv("DISPLAY"); }
};

TEST_F(CommandLineTest, HelpSaysWhatTheProgramIsItsOptionsAndWhereTheKeysAre)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, "exit status 0");
    EXPECT_EQ(help.err, "");
    // rfind with position 0 can match only at the very start, so this checks a prefix and leaves
    // the rest of the text to the searches below.
    EXPECT_EQ(help.out.rfind("Usage: tavrosk [toolkit-option ...] [--save-image FILE [--scale N]] [--]\n"
                             "               [setup-file]\n",
                             0),
              0u)
        << help.out;
    // Some of these texts carry blanks on purpose. "-h " with its space is not found inside
    // "--help", and the bare "--" is looked for with its line start and indent, since two dashes
    // also begin each long option.
    for (const char* text : {"--version", "-h ", "-display DISPLAY", "-geometry WxH+X+Y", "-iconic", "-direct",
                             "-indirect", "-sync", "-gldebug", "lighting and materials", "man tavrosk",
                             "Help submenu", "setup-file", "VarnoltSetup.txt", "exit status 2",
                             "\n  --  ", "empty name", "not a regular file", "--save-image FILE", ".png, .tga or .bmp",
                             "xvfb-run -a tavrosk --save-image", "F4", "--scale N", "1 to 8",
                             "within 10 seconds"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << "the help lacks " << text;
    }
    // A terminal's width holds every line.
    std::size_t lineStart = 0;
    // end is the line's newline, so end - lineStart is the length without it: a first line with
    // its newline at 80 is 80 wide and passes, and the next starts at 81. Text after the last
    // newline would not be measured.
    for (std::size_t end; (end = help.out.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
        EXPECT_LE(end - lineStart, 80u) << help.out.substr(lineStart, end - lineStart);
    }
    // --help wins wherever it stands among the options, and -h is the same.
    EXPECT_EQ(run({"-sync", "--help"}).out, help.out);
    // -x alone is refused with status 2, as the table of refusals below has it; status 0 and an
    // empty standard error here show that help is answered before the unknown option is complained
    // of.
    const Outcome shortHelp = run({"-h", "-x"});
    EXPECT_EQ(shortHelp.status, "exit status 0");
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_EQ(shortHelp.err, "");
}

TEST_F(CommandLineTest, VersionPrintsTheProjectsVersion)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, "exit status 0");
    // TAVROSK_VERSION is joined to its neighbours as a string literal, so the build must define it
    // with quotes.
    EXPECT_EQ(version.out, "tavrosk " TAVROSK_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(CommandLineTest, RefusesWhatNeitherItNorTheToolkitKnows)
{
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"-x"}, "tavrosk: unknown option -x; see tavrosk --help\n"},
        {{"--frobnicate"}, "tavrosk: unknown option --frobnicate; see tavrosk --help\n"},
        {{"-sync", "-help"}, "tavrosk: unknown option -help; see tavrosk --help\n"},
        {{"-geometry"}, "tavrosk: option -geometry needs a value; see tavrosk --help\n"},
        {{"-iconic", "-display"}, "tavrosk: option -display needs a value; see tavrosk --help\n"},
        {{"-geometry", "big"}, "tavrosk: -geometry takes WxH+X+Y, not big; see tavrosk --help\n"},
        {{"one.txt", "-sync", "two.txt"}, "tavrosk: one setup file only, not also two.txt; see tavrosk --help\n"},
        {{"--", "one.txt", "-two.txt"}, "tavrosk: one setup file only, not also -two.txt; see tavrosk --help\n"},
        {{""}, "tavrosk: a setup file name is empty\n"},
        {{"-sync", "--", ""}, "tavrosk: a setup file name is empty\n"},
        {{"--save-image"}, "tavrosk: option --save-image needs a value; see tavrosk --help\n"},
        {{"--save-image", "shiny.gif"},
         "tavrosk: --save-image saves a .png, .tga or .bmp file, not shiny.gif; see tavrosk --help\n"},
        {{"a.txt", "--save-image", "shiny"},
         "tavrosk: --save-image saves a .png, .tga or .bmp file, not shiny; see tavrosk --help\n"},
        {{"--save-image", "pictures.png/shiny"},
         "tavrosk: --save-image saves a .png, .tga or .bmp file, not pictures.png/shiny; see tavrosk --help\n"},
        {{"--save-image", ".png"},
         "tavrosk: --save-image .png has an extension but no name before it (such as shiny.png); see tavrosk "
         "--help\n"},
        {{"--save-image", "out/.TGA"},
         "tavrosk: --save-image out/.TGA has an extension but no name before it (such as shiny.TGA); see tavrosk "
         "--help\n"},
        // An option given twice, whichever.
        {{"--save-image", "a.png", "--save-image", "b.png"},
         "tavrosk: option --save-image is given twice; see tavrosk --help\n"},
        {{"--save-image", "a.png", "--scale", "2", "--scale", "3"},
         "tavrosk: option --scale is given twice; see tavrosk --help\n"},
        {{"-geometry", "100x100", "-geometry", "200x200"},
         "tavrosk: option -geometry is given twice; see tavrosk --help\n"},
        {{"-iconic", "-sync", "-iconic"}, "tavrosk: option -iconic is given twice; see tavrosk --help\n"},
        // A forgotten file name is said to be one.
        {{"--save-image", ""}, "tavrosk: the file name after --save-image is empty\n"},
        {{"--save-image", "--", "a.png"}, "tavrosk: --save-image needs a file name before --; see tavrosk --help\n"},
        {{"--save-image", "--"}, "tavrosk: --save-image needs a file name before --; see tavrosk --help\n"},
        // Each message is one line, whatever a word holds.
        {{"-x\n-y"}, "tavrosk: unknown option -x\\n-y; see tavrosk --help\n"},
        {{"--scale", "0", "--save-image", "a.png"},
         "tavrosk: --scale takes a whole number from 1 to 8, not 0; see tavrosk --help\n"},
        {{"--save-image", "a.png", "--scale", "9"},
         "tavrosk: --scale takes a whole number from 1 to 8, not 9; see tavrosk --help\n"},
        {{"--save-image", "a.png", "--scale", "x"},
         "tavrosk: --scale takes a whole number from 1 to 8, not x; see tavrosk --help\n"},
        {{"--scale", "2", "a.txt"},
         "tavrosk: --scale sizes the picture that --save-image saves, and there is none; see tavrosk --help\n"},
        {{"--", "--save-image", "a.png"}, "tavrosk: one setup file only, not also a.png; see tavrosk --help\n"},
    };
    for (const auto& c : cases) {
        const Outcome refused = run(c.arguments);
        EXPECT_EQ(refused.status, "exit status 2") << c.arguments.back();
        EXPECT_EQ(refused.err, c.line);
        EXPECT_EQ(refused.out, "");
    }
}

// A setup file is read before the display is opened: a faulty one is refused in one
// line, and a good one lets the program go on to the display, which is not there.
TEST_F(CommandLineTest, ASetupFileIsReadWholeBeforeAnyWindowOpens)
{
    char pattern[] = "/tmp/tavrosk-command-line-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string dir = pattern;
    const struct {
        const char* name;
        std::string contents;
        std::string line;  // empty: the file is good
    } cases[] = {
        {"good.txt", "tavrosk setup 1\nmaterial shininess: 1000\nwindow size: 640, 480\n", ""},
        {"shiny.txt", "tavrosk setup 1\n\n\n\n\n\nmaterial shininess: 2000\n",
         "tavrosk: shiny.txt:7: material shininess 2000 is outside 1 to 1000\n"},
        {"report.txt", "Light Structure \nambient: 0, 0, 0, 1\n",
         "tavrosk: report.txt:1: not a tavrosk setup: the first line must read \"tavrosk setup 6\"\n"},
        {"missing.txt", "", "tavrosk: could not read missing.txt: No such file or directory\n"},
        // A newline in the name is written as \n: the message stays one line.
        {"sp/nl\nmissing", "", "tavrosk: could not read sp/nl\\nmissing: No such file or directory\n"},
        {"tab\tname.txt", "tavrosk setup 2\nlight type: spot\n",
         "tavrosk: tab\\tname.txt:2: light type \"spot\" is neither positional nor directional\n"},
        // After "--" a name that reads as an option is a file's.
        {"-x.txt", "tavrosk setup 1\nmaterial shininess: 0\n",
         "tavrosk: -x.txt:2: material shininess 0 is outside 1 to 1000\n"},
        {"--help", "tavrosk setup 1\n", ""},
        {"new.txt", "tavrosk setup 2\nlight type: directional\n", ""},
        {"newer.txt", "tavrosk setup 7\n",
         "tavrosk: newer.txt:1: written by a newer Tavrosk: this one reads tavrosk setup 1 to 6, not tavrosk setup 7\n"},
        // No key or drag would move an angle this far: 1e20 + 2 is 1e20.
        {"far.txt", "tavrosk setup 1\ncamera azimuth: 1e20\n",
         "tavrosk: far.txt:2: camera azimuth 1e20 is outside -360 to 360\n"},
        {"round.txt", "tavrosk setup 1\nlight spot azimuth: -360\ncamera azimuth: 360\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.contents.empty()) std::ofstream(dir + "/" + c.name, std::ios::binary) << c.contents;
        ProgramOptions options;
        options.path = TAVROSK_PATH;
        options.workingDirectory = dir;
        options.arguments = {c.name};
        if (c.name[0] == '-') options.arguments = {"--", c.name};
        Program program;
        ASSERT_TRUE(startProgram(options, program));
        ASSERT_TRUE(waitForExit(program));
        const std::string err = pendingStderr(program);
        if (c.line.empty()) {
            EXPECT_EQ(describeStatus(program.status), "exit status 1");
            EXPECT_NE(err.find("failed to open display"), std::string::npos) << err;
        } else {
            EXPECT_EQ(describeStatus(program.status), "exit status 2");
            EXPECT_EQ(err, c.line);
        }
        EXPECT_EQ(takeStdout(program), "");
        stopProgram(program);
    }
    std::filesystem::remove_all(dir);
}

// --save-image needs the window: without a display it ends as the program does
// without one, in one line and exit status 1, and leaves no file; a faulty setup is
// refused first, with status 2.
TEST_F(CommandLineTest, ASavedImageWithoutADisplayIsOneLineAndStatus1)
{
    char pattern[] = "/tmp/tavrosk-command-line-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string dir = pattern;
    // A faulty setup, and the only file here before the runs; the listing at the end relies on
    // that.
    std::ofstream(dir + "/bad.txt") << "tavrosk setup 2\nlight type: spot\n";
    // shiny.TGA ends with status 1 and not 2, so an ending in capitals is accepted. The last row
    // has a good picture name and a bad setup, and its status 2 shows that the setup is judged
    // before the display is tried.
    const struct {
        std::vector<std::string> arguments;
        const char* status;
        std::string err;  // empty: the toolkit's line about the display
    } cases[] = {
        {{"--save-image", "shiny.png"}, "exit status 1", ""},
        {{"--save-image", "shiny.TGA", "-sync"}, "exit status 1", ""},
        {{"-iconic", "--scale", "4", "--save-image", "shiny.png"}, "exit status 1", ""},
        {{"--save-image", "shiny.bmp", "bad.txt"}, "exit status 2",
         "tavrosk: bad.txt:2: light type \"spot\" is neither positional nor directional\n"},
    };
    for (const auto& c : cases) {
        // The second argument names the row, so each row needs at least two.
        SCOPED_TRACE(c.arguments[1]);
        ProgramOptions options;
        options.path = TAVROSK_PATH;
        options.workingDirectory = dir;
        options.arguments = c.arguments;
        Program program;
        ASSERT_TRUE(startProgram(options, program));
        ASSERT_TRUE(waitForExit(program));
        EXPECT_EQ(describeStatus(program.status), c.status);
        const std::string err = pendingStderr(program);
        if (c.err.empty()) {
            EXPECT_NE(err.find("failed to open display"), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, c.err);
        }
        EXPECT_EQ(takeStdout(program), "");
        stopProgram(program);
    }
    // The whole directory is listed instead of looking for the pictures by name, so a leftover
    // under a temporary name would be noticed too. With a single name expected, the iterator's
    // unspecified order does not matter.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"bad.txt"});
    std::filesystem::remove_all(dir);
}

// A FIFO would hold the program until someone wrote to it: it is refused as soon as
// it is opened, and nothing has to write to it for the program to end.
TEST_F(CommandLineTest, ASetupFileThatIsNoRegularFileIsRefusedAtOnce)
{
    char pattern[] = "/tmp/tavrosk-command-line-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string dir = pattern;
    // Nobody opens the other end of this FIFO, so a plain blocking open for reading would wait
    // here for ever.
    ASSERT_EQ(mkfifo((dir + "/class.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/lessons").c_str(), 0700), 0);
    // A directory is refused with the system's own reason, the other two with the program's.
    // /dev/null is an absolute path, so the working directory plays no part in that row.
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"class.txt", "tavrosk: could not read class.txt: not a regular file\n"},
        {"lessons", "tavrosk: could not read lessons: Is a directory\n"},
        {"/dev/null", "tavrosk: could not read /dev/null: not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions options;
        options.path = TAVROSK_PATH;
        options.workingDirectory = dir;
        options.arguments = {c.name};
        Program program;
        ASSERT_TRUE(startProgram(options, program));
        // This wait is the heart of the test: a program stuck on the FIFO fails here, before its
        // status or message is looked at.
        ASSERT_TRUE(waitForExit(program)) << "the program still waits";
        EXPECT_EQ(describeStatus(program.status), "exit status 2");
        EXPECT_EQ(pendingStderr(program), c.line);
        EXPECT_EQ(takeStdout(program), "");
        stopProgram(program);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Every line on standard error starts with the program's name, the toolkit's own
// complaint too.
TEST_F(CommandLineTest, WithoutADisplayTheToolkitsComplaintNamesTheProgram)
{
    // With no arguments there is nothing to refuse or read, so the run goes straight to the
    // display.
    const Outcome none = run({});
    EXPECT_EQ(none.status, "exit status 1");
    EXPECT_EQ(none.err.rfind("tavrosk: failed to open display", 0), 0u) << none.err;
    // The first newline must be the last character, so there is exactly one line. An empty text
    // would pass this check, since npos equals 0 - 1 in size_t; the prefix check above is what
    // catches it.
    EXPECT_EQ(none.err.find('\n'), none.err.size() - 1) << none.err;
    EXPECT_EQ(none.out, "");
}

}  // namespace
