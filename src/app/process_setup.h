// What the process takes from whoever started it, made safe before anything else
// runs.
#pragma once

// Opens /dev/null on each of standard input, output and error that the program was
// started without, so that no later descriptor (the X connection above all) takes
// its number and receives a report meant for the console. Ignores SIGPIPE and
// SIGXFSZ, so that a report into a pipe whose reader has gone, or a capture beyond a
// file-size limit, fails as a write instead of ending the program. Runs before
// anything opens a descriptor. An exception that nothing catches (std::bad_alloc
// where memory runs out) ends the program with one line on standard error and
// status 1.
void setUpProcess();
