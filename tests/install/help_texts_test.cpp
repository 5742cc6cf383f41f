// The man page's KEYS section and the README's key lists repeat the help menu's
// texts. These tests hold both to the binding rows, group by group and in the
// menu's order, so that neither can drift from the program.
#include "core/explain/term_bars.h"
#include "core/model/bindings.h"
#include "core/model/materials.h"
#include "core/setup/setup_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Groups = std::vector<std::pair<std::string, Lines>>;

const struct {
    HelpGroup group;
    const char* title;
} helpGroups[] = {
    {HelpGroup::keyOnly, "Key Only"},
    {HelpGroup::shiftKey, "Shift + Key"},
    {HelpGroup::ctrlKey, "CTRL + Key"},
    {HelpGroup::altKey, "ALT + Key"},
    {HelpGroup::moreKeys, "More Keys"},
};

// The help submenus as the menu builds them: per group, the keyboard rows and then
// the special-key rows.
Groups menuGroups()
{
    Groups groups;
    for (const auto& g : helpGroups) {
        Lines texts;
        for (BindingTable table : {keyboardBindings(), specialBindings()})
            for (std::size_t i = 0; i < table.count; ++i)
                if (table.rows[i].group == g.group) texts.push_back(table.rows[i].help);
        groups.emplace_back(g.title, texts);
    }
    return groups;
}

Lines readLines(const char* path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    Lines lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// One line of roff text as groff prints it. Only the escapes that a key list needs
// are known and any other is an error, so that a backslash typed as it is (which
// groff takes for an escape) cannot pass. A plain '-' prints as a hyphen, not as
// the minus that the key and the separator are.
bool decodeRoff(const std::string& line, std::string& text, std::string& error)
{
    static const std::pair<const char*, const char*> escapes[] = {
        {"\\-", "-"}, {"\\e", "\\"}, {"\\(rs", "\\"}, {"\\&", ""},
        {"\\fB", ""}, {"\\fI", ""}, {"\\fR", ""}, {"\\fP", ""},
    };
    text.clear();
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '-') {
            text += "\u2010";
            ++i;
            continue;
        }
        if (line[i] != '\\') {
            text += line[i++];
            continue;
        }
        const auto known = std::find_if(std::begin(escapes), std::end(escapes), [&](const auto& e) {
            return line.compare(i, std::char_traits<char>::length(e.first), e.first) == 0;
        });
        if (known == std::end(escapes)) {
            error = "unknown escape at column " + std::to_string(i + 1) + " of: " + line;
            return false;
        }
        text += known->second;
        i += std::char_traits<char>::length(known->first);
    }
    return true;
}

std::string unquote(std::string s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// The KEYS section: a subsection per group, titled as its submenu, in which every
// text line is one binding. Text before the first subsection is the introduction.
Groups manPageGroups(const Lines& page, std::string& error)
{
    Groups groups;
    bool inKeys = false;
    for (const std::string& line : page) {
        if (line.rfind(".SH", 0) == 0) {
            inKeys = unquote(line.substr(std::min<std::size_t>(4, line.size()))) == "KEYS";
            continue;
        }
        if (!inKeys) continue;
        if (line.rfind(".SS ", 0) == 0) {
            groups.emplace_back(unquote(line.substr(4)), Lines());
            continue;
        }
        if (groups.empty() || line.rfind(".", 0) == 0 || line.rfind("'", 0) == 0) continue;
        std::string text;
        if (!decodeRoff(line, text, error)) return {};
        groups.back().second.push_back(text);
    }
    return groups;
}

// The "Keys" section: each group's bold title, then a fenced block of its texts.
Groups readmeGroups(const Lines& readme)
{
    Groups groups;
    bool inKeys = false;
    bool inBlock = false;
    std::string title;
    for (const std::string& line : readme) {
        if (inBlock) {
            if (line.rfind("```", 0) == 0)
                inBlock = false;
            else
                groups.back().second.push_back(line);
            continue;
        }
        if (line.rfind("#", 0) == 0) {
            inKeys = line.rfind("### Keys", 0) == 0;
            continue;
        }
        if (!inKeys) continue;
        if (line.rfind("**", 0) == 0) {
            const std::size_t end = line.find("**", 2);
            title = line.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        } else if (line.rfind("```", 0) == 0) {
            groups.emplace_back(title, Lines());
            title.clear();
            inBlock = true;
        }
    }
    return groups;
}

std::string joined(const Lines& lines, const char* separator)
{
    std::string s;
    for (const std::string& line : lines) s += (s.empty() ? "" : separator) + line;
    return s;
}

// What a document's group lacks, adds or puts out of order, or empty when it
// matches the menu's group.
std::string difference(const Lines& menu, const Lines& document)
{
    if (menu == document) return "";
    Lines missing, extra;
    for (const std::string& text : menu)
        if (std::find(document.begin(), document.end(), text) == document.end())
            missing.push_back(text);
    for (const std::string& text : document)
        if (std::find(menu.begin(), menu.end(), text) == menu.end()) extra.push_back(text);
    std::string s;
    if (!missing.empty()) s += "\n  missing: " + joined(missing, "\n           ");
    if (!extra.empty()) s += "\n  not in the menu: " + joined(extra, "\n                   ");
    if (s.empty()) {
        // The same texts, but repeated or in another order.
        const auto at = std::mismatch(menu.begin(), menu.end(), document.begin(), document.end());
        s = "\n  from line " + std::to_string(at.first - menu.begin() + 1) + " the document has \""
            + (at.second == document.end() ? "(nothing)" : *at.second) + "\" where the menu has \""
            + (at.first == menu.end() ? "(nothing)" : *at.first) + "\"";
    }
    return s;
}

// Every difference between a document's groups and the menu's, or empty.
std::string compareWithMenu(const Groups& document)
{
    const Groups menu = menuGroups();
    Lines menuTitles, documentTitles;
    for (const auto& g : menu) menuTitles.push_back(g.first);
    for (const auto& g : document) documentTitles.push_back(g.first);
    if (menuTitles != documentTitles)
        return "groups [" + joined(documentTitles, ", ") + "], where the menu has ["
            + joined(menuTitles, ", ") + "]";
    std::string s;
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const std::string d = difference(menu[i].second, document[i].second);
        if (!d.empty()) s += "\n" + menu[i].first + ":" + d;
    }
    return s;
}

std::string checkManPage(const Lines& page)
{
    std::string error;
    const Groups groups = manPageGroups(page, error);
    return error.empty() ? compareWithMenu(groups) : error;
}

std::string checkReadme(const Lines& readme) { return compareWithMenu(readmeGroups(readme)); }

TEST(HelpTexts, ManPageKeysListEveryGroupAsTheMenuDoes)
{
    const std::string d = checkManPage(readLines(MAN_PAGE));
    EXPECT_TRUE(d.empty()) << MAN_PAGE << " differs from the help menu: " << d;
}

TEST(HelpTexts, ReadmeListsEveryGroupAsTheMenuDoes)
{
    const std::string d = checkReadme(readLines(README_PATH));
    EXPECT_TRUE(d.empty()) << README_PATH << " differs from the help menu: " << d;
}

// The lines between the first opening and closing line after the marker line.
Lines blockAfter(const Lines& lines, const std::string& marker, const std::string& open,
                 const std::string& close)
{
    Lines block;
    auto at = std::find(lines.begin(), lines.end(), marker);
    at = std::find(at, lines.end(), open);
    if (at == lines.end()) return block;
    for (++at; at != lines.end() && *at != close; ++at) block.push_back(*at);
    return block;
}

// The setup that both documents show is the one F5 saves right after start-up.
TEST(HelpTexts, TheSetupExampleIsWhatF5SavesAtStartUp)
{
    Lines saved;
    std::istringstream text(formatSetup(startupState));
    for (std::string line; std::getline(text, line);) saved.push_back(line);

    EXPECT_EQ(blockAfter(readLines(README_PATH), "### Setups", "```", "```"), saved);
    Lines page;
    for (const std::string& line :
         blockAfter(readLines(MAN_PAGE), "This is the setup at start-up:", ".nf", ".fi")) {
        std::string decoded, error;
        ASSERT_TRUE(decodeRoff(line, decoded, error)) << error;
        page.push_back(decoded);
    }
    EXPECT_EQ(page, saved);
}

// Both documents list the More Materials submenu's entries, as the library names them.
TEST(HelpTexts, TheMaterialListsAreTheLibrarysInItsOrder)
{
    Lines library;
    const MaterialTable table = materialLibrary();
    for (std::size_t i = 0; i < table.count; ++i) library.push_back(table.rows[i].name);

    EXPECT_EQ(blockAfter(readLines(README_PATH), "### Materials", "```", "```"), library);
    Lines page;
    for (const std::string& line :
         blockAfter(readLines(MAN_PAGE), "The materials, in the menu's order:", ".nf", ".fi")) {
        std::string decoded, error;
        ASSERT_TRUE(decodeRoff(line, decoded, error)) << error;
        page.push_back(decoded);
    }
    EXPECT_EQ(page, library);
}

// Both documents give the term bars' legend: each term, its colour's name and RGB, as
// the bars draw them, and the clamp line's.
TEST(HelpTexts, TheTermBarsLegendHasTheBarsColours)
{
    const char* names[] = {"emission", "ambient", "diffuse", "specular", "clamp at 1"};
    Lines drawn;
    for (int i = 0; i < 5; ++i) {
        const unsigned char* c = i < 4 ? barColours[i] : barClampMark;
        drawn.push_back(std::string(names[i]) + ": " + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " +
                        std::to_string(c[2]));
    }
    // "| term | colour | r, g, b |" in the README, "term: colour, r, g, b" in the man page:
    // the colour's name is for the reader, the term and the numbers are checked.
    const auto termAndRgb = [](const std::string& term, const std::string& rgb) { return term + ": " + rgb; };
    Lines readme;
    const Lines readmeLines = readLines(README_PATH);
    auto row = std::find(readmeLines.begin(), readmeLines.end(), "| Term bars | Colour | RGB |");
    ASSERT_NE(row, readmeLines.end()) << "no legend table in the README";
    for (row += 2; row != readmeLines.end() && row->rfind("| ", 0) == 0; ++row) {
        const std::size_t a = row->find(" | "), b = row->rfind(" | ");
        readme.push_back(termAndRgb(row->substr(2, a - 2), row->substr(b + 3, row->size() - b - 5)));
    }
    EXPECT_EQ(readme, drawn);
    Lines page;
    for (const std::string& line : blockAfter(readLines(MAN_PAGE), "The colours of the term bars:", ".nf", ".fi")) {
        std::string decoded, error;
        ASSERT_TRUE(decodeRoff(line, decoded, error)) << error;
        const std::size_t colon = decoded.find(": "), comma = decoded.find(", ", colon);
        page.push_back(colon == std::string::npos || comma == std::string::npos
                           ? decoded
                           : termAndRgb(decoded.substr(0, colon), decoded.substr(comma + 2)));
    }
    EXPECT_EQ(page, drawn);
}

TEST(HelpTexts, RoffDecodingIsStrictAboutEscapes)
{
    const struct {
        const char* roff;
        bool known;
        const char* text;
    } cases[] = {
        {"q \\- Decrease Material Ambient Red", true, "q - Decrease Material Ambient Red"},
        {"\\e \\- Decrease Material Shininess", true, "\\ - Decrease Material Shininess"},
        {"\\(rs \\- x", true, "\\ - x"},
        {"\\&. \\fBF1\\fR", true, ". F1"},
        {"- - Zoom Out", true, "\u2010 \u2010 Zoom Out"},
        {"\\ \\- Decrease Material Shininess", false, ""},
        {"\\\\ \\- Decrease Material Shininess", false, ""},
        {"a \\(em b", false, ""},
        {"trailing \\", false, ""},
    };
    for (const auto& c : cases) {
        std::string text, error;
        EXPECT_EQ(decodeRoff(c.roff, text, error), c.known) << c.roff;
        if (c.known) {
            EXPECT_EQ(text, c.text) << c.roff;
        }
    }
}

void replaceLine(Lines& lines, const std::string& from, const std::string& to)
{
    const auto at = std::find(lines.begin(), lines.end(), from);
    ASSERT_NE(at, lines.end()) << "no line " << from;
    *at = to;
}

void deleteLine(Lines& lines, const std::string& line)
{
    const auto at = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(at, lines.end()) << "no line " << line;
    lines.erase(at);
}

void swapLines(Lines& lines, const std::string& a, const std::string& b)
{
    replaceLine(lines, a, "\n");
    replaceLine(lines, b, a);
    replaceLine(lines, "\n", b);
}

void insertAfter(Lines& lines, const std::string& line, const std::string& added)
{
    const auto at = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(at, lines.end()) << "no line " << line;
    lines.insert(at + 1, added);
}

struct Drift {
    const char* what;
    std::function<void(Lines&)> apply;
};

// The checks are worth only the faults they see: each drift of the real documents
// must be reported.
TEST(HelpTexts, DriftedManPageIsReported)
{
    const Drift drifts[] = {
        {"a binding dropped", [](Lines& l) { deleteLine(l, "m \\- Move Light In"); }},
        {"a binding added",
         [](Lines& l) { insertAfter(l, "F6 \\- Decrease Scene Ambient Blue", "F3 \\- Nothing"); }},
        {"two bindings swapped",
         [](Lines& l) { swapLines(l, "UP \\- Move Camera Up", "DOWN \\- Move Camera Down"); }},
        {"a text reworded",
         [](Lines& l) { replaceLine(l, "c \\- Decrease Spot Cutoff", "c \\- Decrease Cutoff"); }},
        {"a group renamed", [](Lines& l) { replaceLine(l, ".SS \"CTRL + Key\"", ".SS \"Ctrl + Key\""); }},
        {"a lone backslash",
         [](Lines& l) {
             replaceLine(l, "\\e \\- Decrease Material Shininess", "\\ \\- Decrease Material Shininess");
         }},
        {"hyphens for minus signs", [](Lines& l) { replaceLine(l, "\\- \\- Zoom Out", "- - Zoom Out"); }},
    };
    const Lines page = readLines(MAN_PAGE);
    for (const Drift& d : drifts) {
        Lines drifted = page;
        d.apply(drifted);
        EXPECT_NE(checkManPage(drifted), "") << d.what;
    }
}

TEST(HelpTexts, DriftedReadmeIsReported)
{
    const Drift drifts[] = {
        {"a binding dropped", [](Lines& l) { deleteLine(l, "F6 - Decrease Scene Ambient Blue"); }},
        {"two bindings swapped",
         [](Lines& l) { swapLines(l, "F1 - Save Image to VarnoltTGA.tga", "F2 - Save Image to VarnoltBMP.bmp"); }},
        {"a group renamed", [](Lines& l) { replaceLine(l, "**ALT + Key**", "**Alt + Key**"); }},
        {"a group's title lost", [](Lines& l) { replaceLine(l, "**CTRL + Key**", ""); }},
    };
    const Lines readme = readLines(README_PATH);
    for (const Drift& d : drifts) {
        Lines drifted = readme;
        d.apply(drifted);
        EXPECT_NE(checkReadme(drifted), "") << d.what;
    }
}

}  // namespace
