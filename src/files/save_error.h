// The reason a save failed, as a message's last part: "could not save NAME: REASON".
#pragma once

#include "files/failure.h"

#include <string>

// What to tell of a save of fileName that failed with errno value error. Where the
// file's directory has been removed, the kernel's answer (EPERM, ENOENT) is about
// the file without a name that the save made, not the fault, so the directory is
// named instead: "the working directory no longer exists" for a name without a
// directory part (or in "."); for another directory "the directory DIR no longer
// exists" (removed while the process stands in it) or "the directory DIR does not
// exist". Any other failure gives strerror(error).
std::string saveFailureReason(const char* fileName, int error);

// "could not save NAME: REASON", the reason as saveFailureReason gives it.
Failure saveFailure(const char* fileName, int error);
