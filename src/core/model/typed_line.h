// The line that Enter opens at the bottom of the window, for a value typed as a setup
// file writes it ("light spot cutoff: 20"): its text and cursor, Tab's completion of
// a name from the parameter rows' setup names, and the lines entered earlier in the
// run, which Up and Down bring back. Plain editing only; reading the line onto the
// state is the setup reader's (typed_keys.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The most lines kept for Up; the oldest gives way to a new one. And the most
// characters a line takes, as many as a setup file's line may hold.
constexpr std::size_t typedLinesKept = 1000;
constexpr std::size_t typedLineLimit = 4 * 1024;

struct TypedLine {
    bool open = false;
    std::string text;        // printable ASCII, at most typedLineLimit characters
    std::size_t cursor = 0;  // where the next character goes: 0 to text.size()
    // Shown above the line until the next key: the setup reader's reason for
    // refusing the line, or the names that Tab found no single completion among.
    std::string note;
    std::vector<std::string> earlier;  // the lines entered, oldest first
    // The earlier line that Up and Down show, earlier.size() for the line being typed,
    // which `typing` keeps meanwhile.
    std::size_t recalled = 0;
    std::string typing;
};

// What a key does to the open line.
enum class LineEdit { insert, backspace, deleteForward, left, right, home, end, earlier, later, complete };

// An empty line, the cursor at its start, Up starting from the newest line entered.
void openTypedLine(TypedLine& line);

// Closes the line; what was entered stays for Up.
void closeTypedLine(TypedLine& line);

// One key's edit (insert takes the character c, printable ASCII; others are ignored,
// and a character past typedLineLimit is not added, the note saying that the line is
// full). Every edit first clears the note; Tab may set another:
// - complete: while the line has no colon, the setup names that begin with its text.
//   One name: the line becomes that name and ": ". Several: the line grows to the
//   longest beginning they share; where it already is that, the note lists them
//   ("light ambient, light azimuth, ..."), so a second Tab shows what a first could
//   not choose. None: the note says so. With a colon, Tab does nothing.
// - earlier, later: Up and Down through the lines entered, the cursor at the end;
//   Down past the newest gives back the line being typed.
void editTypedLine(TypedLine& line, LineEdit edit, char c = 0);

// Enter: keeps the line's text for Up (not an empty one, nor the same as the newest
// kept), and Up starts again from the newest. Returns the text.
std::string enterTypedLine(TypedLine& line);
