// The viewer's own command-line options (--help, --version) and the setup file to
// start from, read before the toolkit opens the display so that they answer without
// one. Every other option must be one of the toolkit's, which glutInit takes off the
// command line later.
#pragma once

enum class CommandLineAction { run, help, version, refuse };

struct CommandLine {
    CommandLineAction action;
    const char* option;  // for refuse: the argument at fault
    bool missingValue;   // for refuse: a toolkit option given without its value
    bool secondFile;     // for refuse: a setup file named after another one
    const char* setupFile;  // for run: the setup to start from, or null
};

CommandLine parseCommandLine(int argc, char* const* argv);

// "tavrosk 1.0.0", the project's version.
const char* versionText();
// The --help text: what the program is, the toolkit options it honours and where
// the keys are listed.
const char* usageText();
// One line naming the refused argument and pointing at --help.
const char* refusalText(const CommandLine& commandLine);

// Answers a command line that asks for something other than running: prints the
// help or the version on standard output, or the refusal on standard error, and
// returns the exit status (0, 0 and 2).
int answerCommandLine(const CommandLine& commandLine);
