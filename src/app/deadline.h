// A bound on a wait that the window system may make endless: an X server that is
// grabbed by another client, or a window manager that never maps the window, holds
// the toolkit in a call that never returns.
#pragma once

#include "files/failure.h"

// From now on, unless endDeadline is called within seconds: failure on standard error
// (through printFailure) and the process ends with status 1, whatever the program is
// waiting for. One deadline a run.
void startDeadline(int seconds, const Failure& failure);
// From now on the bound is seconds, and its failure this one: for a wait of another
// kind, whose own length is known only once it begins.
void moveDeadline(int seconds, const Failure& failure);
void endDeadline();
