// Every failure is one line: the control characters of a name written as escapes,
// everything else as it is, and the program's name in front.
#include "files/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Failure, ControlCharactersAreEscapedAndNothingElseChanges)
{
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"could not read class.txt: No such file or directory", "could not read class.txt: No such file or directory"},
        {"sp/nl\nmissing", "sp/nl\\nmissing"},
        {"a\tb\rc\n", "a\\tb\\rc\\n"},
        {std::string("nul\0bell\a", 9) + "\x1b[31m\x7f", "nul\\x00bell\\x07\\x1b[31m\\x7f"},
        {"\x1f \x20~", "\\x1f  ~"},
        // A backslash already there stays one, and so do the bytes of UTF-8 and bytes
        // that are no UTF-8 at all.
        {"back\\slash\\n", "back\\slash\\n"},
        {"caf\xc3\xa9 \xff\x80", "caf\xc3\xa9 \xff\x80"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oneLine(c.text), c.line) << c.line;
        EXPECT_EQ(oneLine(oneLine(c.text)), c.line) << "escaping twice changes " << c.line;
    }
}

TEST(Failure, ItsLineStartsWithTheProgramsNameAndEndsOnce)
{
    EXPECT_EQ(failureLine({"could not read sp/nl\nmissing: No such file or directory"}),
              "tavrosk: could not read sp/nl\\nmissing: No such file or directory\n");
    EXPECT_EQ(failureLine({"unknown option -x; see tavrosk --help"}),
              "tavrosk: unknown option -x; see tavrosk --help\n");
}

}  // namespace
