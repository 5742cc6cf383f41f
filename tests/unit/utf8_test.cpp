// What a setup line may hold: UTF-8 as an editor writes it, and the tab; no other
// control character, and nothing that is not well-formed UTF-8.
#include "core/setup/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool isText(const std::string& bytes) { return isUtf8Text(bytes.data(), bytes.data() + bytes.size()); }

TEST(Utf8Test, TextAndTabs)
{
    const std::string texts[] = {
        "",
        "material shininess: 32",
        "\tcamera elevation:\t10 \t",
        "~ the last printable ASCII",
        "f\xc3\xbcr \xc3\x9c" "bung",                 // two bytes each
        "\xe2\x80\x94 a dash, \xe2\x82\xac a euro",   // three
        "\xf0\x9f\x94\xa6 a torch",                   // four
        "\xc2\x80",                                   // the least of two bytes
        "\xdf\xbf",                                   // the most of two bytes
        "\xe0\xa0\x80",                               // the least of three
        "\xed\x9f\xbf \xee\x80\x80",                  // either side of the surrogates
        "\xef\xbf\xbf",                               // the most of three
        "\xf0\x90\x80\x80",                           // the least of four
        "\xf4\x8f\xbf\xbf",                           // U+10FFFF, the last code point
    };
    for (const std::string& t : texts) EXPECT_TRUE(isText(t)) << t;
}

TEST(Utf8Test, ControlCharactersAndBrokenSequences)
{
    const std::string notTexts[] = {
        std::string(1, '\0'),
        std::string("a\0b", 3),
        "\x01",
        "a\nb",
        "line\r",
        "\x1f",
        "\x7f",
        "\x80",                  // a continuation byte alone
        "\xbf",
        "\xc3",                  // cut short at the end
        "\xe2\x80",
        "\xf0\x9f\x94",
        "\xc3(",                 // a lead byte followed by no continuation
        "\xe2\x28\xa1",
        "\xc0\x80",              // overlong: a NUL in two bytes
        "\xc1\xbf",
        "\xe0\x9f\xbf",          // overlong in three
        "\xf0\x8f\xbf\xbf",      // overlong in four
        "\xed\xa0\x80",          // a surrogate, U+D800
        "\xed\xbf\xbf",          // U+DFFF
        "\xf4\x90\x80\x80",      // past U+10FFFF
        "\xf5\x80\x80\x80",
        "\xf8\x88\x80\x80\x80",  // five bytes, which UTF-8 no longer has
        "\xfe",
        "\xff",
        "ok so far \xff",        // one bad byte after good ones
    };
    for (const std::string& t : notTexts) EXPECT_FALSE(isText(t)) << t;
}

}  // namespace
