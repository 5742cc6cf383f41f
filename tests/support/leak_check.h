// Mesa unloads its driver as the process ends, and the memory that the driver's
// globals held then looks leaked from a module that is gone, which no suppression can
// name. A test program that opened an OpenGL context therefore looks for leaks itself
// while the driver is still loaded; a leak found fails the program.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>
#endif

inline void checkLeaksNow()
{
#if defined(__SANITIZE_ADDRESS__)
    // The C library keeps the last failure of a dlopen (Mesa's search for its driver
    // leaves one) where only the thread's local storage points, which the check does
    // not read, until a later dl call: the first dlerror takes it, the second frees it.
    dlerror();
    dlerror();
    __lsan_do_leak_check();
#endif
}
