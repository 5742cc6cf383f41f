// The -geometry value as the viewer hands it to the toolkit: a size is always there,
// and anything X would not parse is refused before the toolkit sees it.
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompleteGeometry, FillsInTheDefaultSizeWhereTheValueGivesNoneOrZero)
{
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
        std::string completed = "untouched";
        const bool accepted = completeGeometry(c.geometry, 500, 400, completed);
        EXPECT_EQ(accepted, c.completed != nullptr) << c.geometry;
        if (accepted && c.completed) {
            EXPECT_EQ(completed, c.completed) << c.geometry;
        }
    }
}

TEST(ParseCommandLine, NamesTheGeometrysValueForStartUpAndRefusesABadOne)
{
    char program[] = "tavrosk", option[] = "-geometry", good[] = "+1+2", bad[] = "big", sync[] = "-sync";
    char* fine[] = {program, sync, option, good};
    const CommandLine run = parseCommandLine(4, fine);
    EXPECT_EQ(run.action, CommandLineAction::run);
    EXPECT_EQ(run.geometry, 3);

    char* refused[] = {program, option, bad};
    const CommandLine refusal = parseCommandLine(3, refused);
    EXPECT_EQ(refusal.action, CommandLineAction::refuse);
    EXPECT_EQ(std::string(refusalText(refusal)), "tavrosk: -geometry takes WxH+X+Y, not big; see tavrosk --help");
}

}  // namespace
