// What went wrong, as the program tells it: every failure, whatever found it, comes
// back as one of these and is written by printFailure alone, so that each is one
// line on standard error that starts with the program's name.
#pragma once

#include <string>

struct Failure {
    // What to tell, without the program's name: "could not read a.txt: Is a directory".
    std::string message;
};

// text on one line: each control character in it (a newline in a file's name, say)
// written as its escape, \n, \r, \t or \xHH, every other byte as it is.
std::string oneLine(const std::string& text);

// "tavrosk: " and the message on one line, ending in a newline.
std::string failureLine(const Failure& failure);

// failureLine on standard error.
void printFailure(const Failure& failure);
