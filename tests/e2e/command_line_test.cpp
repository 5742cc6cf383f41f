// The program's own options answer without a display: the test runs the real binary
// with DISPLAY unset, so anything that tried to open a window would fail instead.
#include "support/xdriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string out, err, status;
};

Outcome run(const std::vector<std::string>& arguments)
{
    ProgramOptions options;
    options.path = TAVROSK_PATH;
    options.arguments = arguments;
    Program program;
    Outcome outcome;
    if (!startProgram(options, program)) return {"", "", "not started"};
    if (waitForExit(program)) {
        outcome.out = takeStdout(program);
        outcome.err = pendingStderr(program);
        outcome.status = describeStatus(program.status);
    } else {
        outcome.status = "still running";
    }
    stopProgram(program);
    return outcome;
}

class CommandLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { unsetenv("DISPLAY"); }
};

TEST_F(CommandLineTest, HelpSaysWhatTheProgramIsItsOptionsAndWhereTheKeysAre)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, "exit status 0");
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: tavrosk [toolkit-option ...]\n", 0), 0u) << help.out;
    for (const char* text : {"--version", "-display DISPLAY", "-geometry WxH+X+Y", "-iconic", "-direct",
                             "-indirect", "-sync", "-gldebug", "lighting and materials", "man tavrosk",
                             "Help submenu"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << "the help lacks " << text;
    }
    // --help wins wherever it stands.
    EXPECT_EQ(run({"-sync", "--help"}).out, help.out);
}

TEST_F(CommandLineTest, VersionPrintsTheProjectsVersion)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, "exit status 0");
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
    };
    for (const auto& c : cases) {
        const Outcome refused = run(c.arguments);
        EXPECT_EQ(refused.status, "exit status 2") << c.arguments.back();
        EXPECT_EQ(refused.err, c.line);
        EXPECT_EQ(refused.out, "");
    }
}

}  // namespace
