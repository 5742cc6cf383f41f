// Mesa unloads its driver as the process ends, and the memory that the driver's
// globals held then looks leaked from a module that is gone, which no suppression can
// name. A test program that opened an OpenGL context therefore looks for leaks itself
// while the driver is still loaded; a leak found fails the program.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

inline void checkLeaksNow()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}
