// The man page's KEYS section and the README's key lists repeat the help menu's
// texts, and their menu paragraphs name the menu's entries. These tests hold both to
// the binding rows and the menu's rows, group by group and in the menu's order, so
// that neither can drift from the program.
#include "core/explain/term_bars.h"
#include "core/model/bindings.h"
#include "core/model/materials.h"
#include "core/model/menu_entries.h"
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

// The entries of one menu, in its order.
std::vector<const MenuEntry*> entriesOf(MenuList list)
{
    std::vector<const MenuEntry*> entries;
    for (const MenuEntry& e : menuEntries())
        if (e.list == list) entries.push_back(&e);
    return entries;
}

// The help submenus as the menu's rows hold them: the Help menu's lists, titled as
// there, each with its entries' texts (the binding rows' help texts).
Groups menuGroups()
{
    Groups groups;
    for (const MenuEntry* list : entriesOf(MenuList::help)) {
        Lines texts;
        for (const MenuEntry* e : entriesOf(list->submenu)) texts.push_back(e->label);
        groups.emplace_back(list->label, texts);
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
        {"\\-", "-"}, {"\\e", "\\"}, {"\\(rs", "\\"}, {"\\&", ""}, {"\\~", " "},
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

// The menus whose entries the documents' menu paragraphs name: the main menu and
// each of its submenus but More Materials and Help, whose entries the documents list
// apart (the materials' list and the key groups, checked above).
std::vector<Lines> namedMenus()
{
    std::vector<Lines> menus(1);
    for (const MenuEntry* e : entriesOf(MenuList::main)) {
        menus[0].push_back(e->label);
        if (e->kind != MenuEntryKind::submenu || e->submenu == MenuList::moreMaterials || e->submenu == MenuList::help)
            continue;
        Lines labels;
        for (const MenuEntry* s : entriesOf(e->submenu)) labels.push_back(s->label);
        menus.push_back(labels);
    }
    return menus;
}

// Each menu's labels named in the text in the menu's order (prose may name others
// between them), or what is missing or out of order.
std::string checkMenuNames(const std::string& text)
{
    for (const Lines& menu : namedMenus()) {
        std::size_t at = 0;
        std::string after = "the start";
        for (const std::string& label : menu) {
            const std::size_t found = text.find(label, at);
            if (found == std::string::npos) return "no \"" + label + "\" after " + after;
            at = found + label.size();
            after = "\"" + label + "\"";
        }
    }
    return "";
}

// The man page's MENU section as groff prints its words, its lines joined.
std::string manPageMenuText(const Lines& page, std::string& error)
{
    std::string text;
    bool inMenu = false;
    for (const std::string& line : page) {
        if (line.rfind(".SH", 0) == 0) {
            inMenu = unquote(line.substr(std::min<std::size_t>(4, line.size()))) == "MENU";
            continue;
        }
        if (!inMenu) continue;
        std::string words = line;
        if (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0) {
            words = line.substr(line.find(' ') + 1);
            words.erase(std::remove(words.begin(), words.end(), '"'), words.end());
        } else if (line.rfind(".", 0) == 0) {
            continue;
        }
        std::string decoded;
        if (!decodeRoff(words, decoded, error)) return "";
        text += decoded + " ";
    }
    return text;
}

std::string checkManPageMenu(const Lines& page)
{
    std::string error;
    const std::string text = manPageMenuText(page, error);
    return error.empty() ? checkMenuNames(text) : error;
}

// The README's menu paragraphs: from "**Menu**" on, while each bold paragraph names
// a menu entry ("**Light Model**").
std::string readmeMenuText(const Lines& readme)
{
    std::string text;
    bool inMenu = false;
    for (const std::string& line : readme) {
        if (line.rfind("**", 0) == 0) {
            const std::string title = line.substr(2, line.find("**", 2) - 2);
            inMenu = title == "Menu" || (inMenu && std::any_of(menuEntries().begin(), menuEntries().end(),
                                                               [&](const MenuEntry& e) { return e.label == title; }));
        } else if (line.rfind("#", 0) == 0) {
            inMenu = false;
        }
        if (inMenu) text += line + " ";
    }
    return text;
}

std::string checkReadmeMenu(const Lines& readme) { return checkMenuNames(readmeMenuText(readme)); }

TEST(HelpTexts, ManPageMenuNamesTheMenusEntriesInOrder)
{
    const std::string d = checkManPageMenu(readLines(MAN_PAGE));
    EXPECT_TRUE(d.empty()) << MAN_PAGE << " differs from the menu: " << d;
}

TEST(HelpTexts, ReadmeMenuNamesTheMenusEntriesInOrder)
{
    const std::string d = checkReadmeMenu(readLines(README_PATH));
    EXPECT_TRUE(d.empty()) << README_PATH << " differs from the menu: " << d;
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

// A part of the one line that holds it replaced.
void replaceIn(Lines& lines, const std::string& from, const std::string& to)
{
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(from) != std::string::npos; });
    ASSERT_NE(at, lines.end()) << "no line holds " << from;
    at->replace(at->find(from), from.size(), to);
}

TEST(HelpTexts, DriftedMenuListsAreReported)
{
    const Drift pageDrifts[] = {
        {"an entry dropped", [](Lines& l) { deleteLine(l, ".B Quit"); }},
        {"an entry renamed", [](Lines& l) { replaceLine(l, ".B Use Flat Shading", ".B Flat Shading"); }},
        {"two entries swapped", [](Lines& l) { swapLines(l, ".B Use Local Viewer", ".B Use Infinite Viewer"); }},
        {"a submenu renamed", [](Lines& l) { replaceLine(l, ".B Shading Model", ".B Shade Model"); }},
    };
    const Lines page = readLines(MAN_PAGE);
    for (const Drift& d : pageDrifts) {
        Lines drifted = page;
        d.apply(drifted);
        EXPECT_NE(checkManPageMenu(drifted), "") << "man page: " << d.what;
    }
    const Drift readmeDrifts[] = {
        {"an entry dropped", [](Lines& l) { replaceIn(l, "the five lists above), Quit.", "the five lists above)."); }},
        {"an entry renamed", [](Lines& l) { replaceIn(l, "Use Smooth Shading", "Smooth Shading"); }},
        {"two entries swapped",
         [](Lines& l) { replaceIn(l, "Use Local Viewer or Use Infinite Viewer", "Use Infinite Viewer or Use Local Viewer"); }},
        {"a light model entry dropped", [](Lines& l) { replaceIn(l, "Use Positional Light or ", ""); }},
    };
    const Lines readme = readLines(README_PATH);
    for (const Drift& d : readmeDrifts) {
        Lines drifted = readme;
        d.apply(drifted);
        EXPECT_NE(checkReadmeMenu(drifted), "") << "README: " << d.what;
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
