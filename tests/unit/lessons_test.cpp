// The plain rules behind a lesson: the caption's setup line, version 6 and the files
// before it, the folder of setups and its steps, the caption's rows, and a numbered
// file's name.
#include "viewer_test.h"

#include "core/setup/setup_file.h"
#include "core/setup/setup_folder.h"
#include "core/text/caption_layout.h"
#include "files/file_system.h"
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using LessonRules = ViewerTest;

// A directory of the test's own under /tmp, removed again.
struct TempDir {
    std::string path;
    TempDir()
    {
        char pattern[] = "/tmp/tavrosk-unit-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~TempDir() { fs::remove_all(path); }
};

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caption is the line's whole text after the colon; a caption over 80 characters
// or with a # is refused, and the state keeps its own.
TEST_F(LessonRules, TheCaptionIsTheWholeTextAfterItsColon)
{
    const std::string eighty(80, 'x');
    std::string accents, torches;
    for (int i = 0; i < 80; ++i) accents += "\xc3\xa9", torches += "\xf0\x9f\x94\xa6";
    const struct {
        std::string line;
        bool read;
        std::string caption;  // the caption after it, or the reason it was refused
    } cases[] = {
        {"caption:  Spot, at 20 degrees: narrow  ", true, "Spot, at 20 degrees: narrow"},
        {"caption: " + eighty, true, eighty},
        // Characters, not bytes: 80 of two bytes each fit, and of four.
        {"caption: " + accents, true, accents},
        {"caption: " + torches, true, torches},
        {"caption:", true, ""},
        {"caption: " + eighty + "x", false, "caption is 81 characters long, more than 80"},
        {"caption: a # b", false, "caption cannot hold a #, which begins a comment in a setup"},
    };
    for (const auto& c : cases) {
        ViewerState state = startupState;
        setCaption(state, "before");
        std::string reason;
        EXPECT_EQ(readSetupLine(c.line, state, reason), c.read) << c.line;
        EXPECT_EQ(c.read ? std::string(state.caption) : reason, c.caption) << c.line;
        if (!c.read) {
            EXPECT_STREQ(state.caption, "before");
        }
    }
}

// Two states with one caption compare equal byte for byte, whatever they held before.
TEST_F(LessonRules, EqualCaptionsMakeEqualStates)
{
    ViewerState a = startupState, b = startupState;
    setCaption(a, "a much longer caption than the other");
    setCaption(a, "short");
    setCaption(b, "short");
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

// A file of version 5 reads with the brass copy shown and no caption, whatever the state
// it is read over, and may not name them; version 6 may.
TEST_F(LessonRules, AVersion5FileShowsTheBrassCopyWithoutACaption)
{
    ViewerState base = startupState;
    base.brassCopyShown = 0;
    setCaption(base, "over");
    ViewerState setup;
    std::string message;
    const std::string old = "tavrosk setup 5\ncamera elevation: 45\n";
    ASSERT_TRUE(parseSetup(old.data(), old.size(), "old.txt", base, setup, message)) << message;
    EXPECT_EQ(setup.brassCopyShown, 1);
    EXPECT_STREQ(setup.caption, "");
    for (const char* line : {"brass copy: off\n", "caption: x\n"}) {
        const std::string text = "tavrosk setup 5\n" + std::string(line);
        EXPECT_FALSE(parseSetup(text.data(), text.size(), "old.txt", base, setup, message));
        const std::string name = std::string(line).substr(0, std::string(line).find(':'));
        EXPECT_EQ(message, "old.txt:2: " + name + " is new in tavrosk setup 6; the file says tavrosk setup 5");
    }
    const std::string now = "tavrosk setup 6\nbrass copy: off\ncaption: Front copy alone, #1\n";
    ASSERT_TRUE(parseSetup(now.data(), now.size(), "now.txt", startupState, setup, message)) << message;
    EXPECT_EQ(setup.brassCopyShown, 0);
    EXPECT_STREQ(setup.caption, "Front copy alone,");
}

// The folder's setups: the files whose first line is a setup's, in byte order of their
// names, dot-files, directories and other files left out.
TEST_F(LessonRules, TheFolderListsItsSetupsInNameOrder)
{
    TempDir dir;
    write(dir.path + "/b.txt", "tavrosk setup 6\n");
    write(dir.path + "/A.txt", "\xef\xbb\xbftavrosk setup 1\r\ncamera elevation: 3\r\n");
    write(dir.path + "/10-ten.txt", "  tavrosk setup 99  \n");
    write(dir.path + "/09-nine.txt", "tavrosk setup 2");
    write(dir.path + "/.hidden.txt", "tavrosk setup 6\n");
    write(dir.path + "/notes.txt", "# tavrosk setup 6\n");
    write(dir.path + "/empty.txt", "");
    write(dir.path + "/zero.txt", "tavrosk setup 0\n");
    fs::create_directory(dir.path + "/tavrosk setup 6");
    fs::create_symlink("b.txt", dir.path + "/c-link.txt");
    EXPECT_EQ(setupsInFolder(systemFiles, dir.path),
              (std::vector<std::string>{"09-nine.txt", "10-ten.txt", "A.txt", "b.txt", "c-link.txt"}));
    EXPECT_TRUE(setupsInFolder(systemFiles, dir.path + "/gone").empty());
}

TEST_F(LessonRules, AFilesFolderAndAPathInIt)
{
    EXPECT_EQ(folderOf(nullptr), ".");
    EXPECT_EQ(folderOf("lesson.txt"), ".");
    EXPECT_EQ(folderOf("lessons/02-spot.txt"), "lessons");
    EXPECT_EQ(folderOf("/02-spot.txt"), "/");
    EXPECT_EQ(pathInFolder(".", "a.txt"), "a.txt");
    EXPECT_EQ(pathInFolder("lessons", "a.txt"), "lessons/a.txt");
    EXPECT_EQ(pathInFolder("/", "a.txt"), "/a.txt");
}

// The steps stop at the ends; from none, the first or the last.
TEST_F(LessonRules, StepsThroughTheFolderStopAtItsEnds)
{
    const struct {
        int place, count, sign, next;
    } cases[] = {
        {-1, 3, 1, 0}, {-1, 3, -1, 2}, {0, 3, 1, 1}, {1, 3, 1, 2}, {2, 3, 1, -1}, {0, 3, -1, -1},
        {2, 3, -1, 1}, {-1, 0, 1, -1}, {0, 0, -1, -1}, {5, 3, 1, 0}, {5, 3, -1, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(steppedSetup(c.place, c.count, c.sign), c.next) << c.place << " " << c.count << " " << c.sign;
}

// Rows of at most the width, broken at spaces; a word wider than the width alone.
TEST_F(LessonRules, TheCaptionBreaksAtItsSpacesToFitTheWidth)
{
    ReadoutFont font;
    for (Glyph& g : font.glyphs) g.advance = 10;
    EXPECT_TRUE(captionRows("", font, 100).empty());
    EXPECT_EQ(captionRows("one two three", font, 130), (std::vector<std::string>{"one two three"}));
    EXPECT_EQ(captionRows("one\ttwo three", font, 129), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(captionRows("one two three", font, 70), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(captionRows("one two three", font, 69), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(captionRows("unbreakable a", font, 50), (std::vector<std::string>{"unbreakable", "a"}));
}

// A numbered file takes the first free number and never replaces a file, a link to
// none or a directory of the series; with every number taken it fails with EEXIST and
// leaves nothing behind.
TEST_F(LessonRules, ANumberedFileTakesTheFirstFreeNumber)
{
    TempDir dir;
    const std::string prefix = dir.path + "/P-";
    write(prefix + "001.png", "one");
    fs::create_symlink("nowhere", prefix + "002.png");
    fs::create_directory(prefix + "004.png");
    const auto save = [&](const std::string& bytes, std::string& name) {
        ReplacementFile file;
        if (!beginNumberedFile(file, systemFiles, prefix.c_str(), ".png")) return false;
        writeReplacement(file, bytes.data(), bytes.size());
        const bool done = finishReplacement(file);
        name = file.fileName;
        return done;
    };
    std::string name;
    ASSERT_TRUE(save("three", name));
    EXPECT_EQ(name, prefix + "003.png");
    ASSERT_TRUE(save("five", name));
    EXPECT_EQ(name, prefix + "005.png");
    EXPECT_EQ(read(prefix + "001.png"), "one");
    EXPECT_EQ(read(prefix + "003.png"), "three");
    EXPECT_EQ(read(prefix + "005.png"), "five");
    EXPECT_TRUE(fs::is_symlink(prefix + "002.png"));
    for (int n = 6; n <= numberedFileLimit; ++n) {
        std::string digits = std::to_string(n);
        if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
        write(prefix + digits + ".png", "");
    }
    errno = 0;
    EXPECT_FALSE(save("none", name));
    EXPECT_EQ(errno, EEXIST);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path)) files += entry.path().filename().string() != "";
    EXPECT_EQ(files, static_cast<std::size_t>(numberedFileLimit));
}

}  // namespace
