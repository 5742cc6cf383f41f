// The processor's cores for work that a picture shares out: threads started once, at
// the first share, and stopped when the program ends, so that no frame pays for
// making them.
#pragma once

#include <functional>

// How many shares shareOut makes: the processor's cores, 1 to 8.
int workerShares();

// Runs work(share) for every share from 0 to workerShares() - 1 at once, share 0 on
// the calling thread, and returns when all have finished. Not reentrant.
void shareOut(const std::function<void(int share)>& work);
