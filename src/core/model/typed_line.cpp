#include "core/model/typed_line.h"

#include "core/model/parameters.h"

namespace {

// The setup names that begin with prefix, in the rows' order.
std::vector<std::string> namesBeginning(const std::string& prefix)
{
    std::vector<std::string> names;
    const ParameterTable table = parameterTable();
    for (std::size_t i = 0; i < table.count; ++i) {
        const std::string name = table.rows[i].setupName;
        // A name shorter than the prefix compares unequal, and an empty prefix matches every name,
        // so Tab on an empty line considers them all.
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    return names;
}

void complete(TypedLine& line)
{
    // A colon means that the name is finished; completing a single name adds one, so a further Tab
    // stops here.
    if (line.text.find(':') != std::string::npos) return;
    const std::vector<std::string> names = namesBeginning(line.text);
    line.cursor = line.text.size();
    if (names.empty()) {
        line.note = "no setup name begins with \"" + line.text + "\"";
        return;
    }
    // Cut back name by name to the common beginning: "light ambient" and "light azimuth" leave
    // "light a". Every name begins with the typed text, so this never gets shorter than that text,
    // and comparing sizes below is enough to tell whether the line grows.
    std::string shared = names[0];
    for (const std::string& name : names) {
        std::size_t n = 0;
        while (n < shared.size() && n < name.size() && shared[n] == name[n]) ++n;
        shared.resize(n);
    }
    if (names.size() == 1) {
        line.text = shared + ": ";
    } else if (shared.size() > line.text.size()) {
        line.text = shared;
    } else {
        // Appends, and so relies on editTypedLine having emptied the note first.
        for (std::size_t i = 0; i < names.size(); ++i) line.note += (i > 0 ? ", " : "") + names[i];
    }
    line.cursor = line.text.size();
}

// Up and Down: the line being typed is kept while earlier ones are shown.
void recall(TypedLine& line, int direction)
{
    const std::size_t newest = line.earlier.size();
    // These two checks keep the index below in range; with no history recalled and newest are both
    // 0, and neither direction moves.
    if (direction < 0 && line.recalled == 0) return;
    if (direction > 0 && line.recalled == newest) return;
    // Saved only on leaving the typed line, so stepping between earlier lines does not overwrite
    // it. Changes made to a recalled line are dropped at the next step, as earlier itself is not
    // touched.
    if (line.recalled == newest) line.typing = line.text;
    line.recalled = direction < 0 ? line.recalled - 1 : line.recalled + 1;
    line.text = line.recalled == newest ? line.typing : line.earlier[line.recalled];
    line.cursor = line.text.size();
}

}  // namespace

void openTypedLine(TypedLine& line)
{
    line.open = true;
    line.text.clear();
    line.cursor = 0;
    line.note.clear();
    line.recalled = line.earlier.size();
    line.typing.clear();
}

void closeTypedLine(TypedLine& line)
{
    line.open = false;
    line.text.clear();
    line.cursor = 0;
    line.note.clear();
    line.typing.clear();
}

void editTypedLine(TypedLine& line, LineEdit edit, char c)
{
    line.note.clear();
    std::string& text = line.text;
    switch (edit) {
    case LineEdit::insert:
        if (c < ' ' || c > '~') break;
        if (text.size() < typedLineLimit)
            text.insert(line.cursor++, 1, c);
        else
            line.note = "the line is full: it holds at most " + std::to_string(typedLineLimit) + " characters";
        break;
    case LineEdit::backspace:
        if (line.cursor > 0) text.erase(--line.cursor, 1);
        break;
    case LineEdit::deleteForward:
        if (line.cursor < text.size()) text.erase(line.cursor, 1);
        break;
    case LineEdit::left:
        if (line.cursor > 0) --line.cursor;
        break;
    case LineEdit::right:
        if (line.cursor < text.size()) ++line.cursor;
        break;
    case LineEdit::home:
        line.cursor = 0;
        break;
    case LineEdit::end:
        line.cursor = text.size();
        break;
    case LineEdit::earlier:
        recall(line, -1);
        break;
    case LineEdit::later:
        recall(line, 1);
        break;
    case LineEdit::complete:
        complete(line);
        break;
    }
}

std::string enterTypedLine(TypedLine& line)
{
    const std::string text = line.text;
    line.note.clear();
    if (!text.empty() && (line.earlier.empty() || line.earlier.back() != text)) {
        // Dropping the oldest before adding keeps the count at typedLinesKept. The text and the
        // open flag stay as they are; closeTypedLine resets those.
        if (line.earlier.size() == typedLinesKept) line.earlier.erase(line.earlier.begin());
        line.earlier.push_back(text);
    }
    line.recalled = line.earlier.size();
    line.typing.clear();
    return text;
}
