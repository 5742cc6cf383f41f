#include "core/setup/typed_keys.h"

#include "core/model/commands.h"
#include "core/model/run.h"
#include "core/setup/setup_file.h"

static_assert(typedLineLimit == setupLineLimit, "the typed line holds what a setup's line may");

bool typedLineKey(unsigned char key, int modifiers)
{
    TypedLine& line = viewerRun.typedLine;
    // Tested before the switch, so that even Enter and Escape do nothing with Ctrl or Alt held;
    // Shift passes.
    if (modifiers & (ctrlModifier | altModifier)) return false;
    switch (key) {
    case enterKey:
        return applyTypedLine();
    case escapeKey:
        closeTypedLine(line);
        break;
    case tabKey:
        editTypedLine(line, LineEdit::complete);
        break;
    case backspaceKey:
        editTypedLine(line, LineEdit::backspace);
        break;
    case deleteKey:
        editTypedLine(line, LineEdit::deleteForward);
        break;
    default:
        editTypedLine(line, LineEdit::insert, static_cast<char>(key));
        break;
    }
    return false;
}

// The commands that neither change the state nor what the window shows.
static bool onlySavesOrPrints(Command c)
{
    // A list of what is let through: a command missing here is swallowed while the line is open.
    return c == Command::saveTga || c == Command::saveBmp || c == Command::savePng || c == Command::saveSetup ||
           c == Command::printSceneAmbient || c == Command::printBackground || c == Command::printMaterial ||
           c == Command::printLight || c == Command::printSetupCode;
}

Command typedLineSpecialKey(int key, int modifiers)
{
    TypedLine& line = viewerRun.typedLine;
    const KeyTable table = selectKeyTable(modifiers);
    if (table == KeyTable::plain) {
        const struct {
            int key;
            LineEdit edit;
        } lineKeys[] = {{specialLeft, LineEdit::left},     {specialRight, LineEdit::right},
                        {specialHome, LineEdit::home},     {specialEnd, LineEdit::end},
                        {specialUp, LineEdit::earlier},    {specialDown, LineEdit::later}};
        for (const auto& k : lineKeys) {
            if (k.key == key) {
                editTypedLine(line, k.edit);
                return Command::none;
            }
        }
    }
    // The note stays: these keys (the modifier keys among them, which the toolkit hands
    // over as special keys too) do nothing to the line.
    const Binding* b = findBinding(specialBindings(), table, key);
    // A binding that carries an edit is refused whatever its command. The command is handed back,
    // not run here.
    return b && !b->edit && onlySavesOrPrints(b->command) ? b->command : Command::none;
}

bool applyTypedLine()
{
    TypedLine& line = viewerRun.typedLine;
    std::string text = enterTypedLine(line);
    // Cutting comes before the blank test, so a line holding only "# note" counts as empty and
    // closes.
    const std::size_t comment = text.find('#');
    if (comment != std::string::npos) text.resize(comment);
    if (text.find_first_not_of(" \t") == std::string::npos) {
        closeTypedLine(line);
        return false;
    }
    LastChange noted = {ChangeKind::typed, nullptr, 0};
    noted.typedRow = setupLineRow(text);
    std::string reason;
    // The reader fills reason through the reference, so it can be shown only after change has
    // returned false.
    if (!change(noted, [&](ViewerState& state) { return readSetupLine(text, state, reason); })) {
        line.note = reason;
        return false;
    }
    closeTypedLine(line);
    return true;
}

void openTypedLineAt(const Parameter& row, int part)
{
    TypedLine& line = viewerRun.typedLine;
    openTypedLine(line);
    // The row's line as a setup file would hold it now.
    const std::string setup = formatSetup(viewer), name = std::string(row.setupName) + ": ";
    const std::size_t start = setup.find("\n" + name) + 1, end = setup.find('\n', start);
    line.text = setup.substr(start, end - start);
    // After the part's value: the values are parted by ", ".
    std::size_t cursor = name.size();
    for (int i = 0; i <= part; ++i) {
        const std::size_t next = line.text.find(", ", cursor);
        cursor = next == std::string::npos ? line.text.size() : next;
        if (i < part) cursor += 2;
    }
    line.cursor = cursor;
}
