#include "process_setup.h"

#include "files/failure.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

// An allocation that fails where nothing catches it, in a toolkit callback above all
// (an exception does not pass through the toolkit's C frames), ends the program with
// one line of its own instead of the C++ library's.
static void endWithOneLine()
{
    std::string text = "ended by an exception nothing caught";
    try {
        if (const std::exception_ptr thrown = std::current_exception()) std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        text = "out of memory: an allocation failed, so the program ends";
    } catch (const std::exception& e) {
        text += std::string(": ") + e.what();
    } catch (...) {
    }
    printFailure({text});
    std::_Exit(1);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A sanitizer build reports these itself, in more words.
#define TAVROSK_SAYS_WHAT_ENDED 1

// Mesa's driver, where memory runs out in the middle of its work, may end the process
// by a fault or an abort of its own, which would otherwise end it without a word: the
// line says what ended it, and the signal then ends it as it would have.
static void sayWhatEnded(int signal)
{
#define TAVROSK_WHY " (where memory runs short, Mesa's driver ends so: see BUGS in tavrosk(1))\n"
    const char* text = signal == SIGSEGV ? "tavrosk: ended by a segmentation fault" TAVROSK_WHY
                       : signal == SIGBUS ? "tavrosk: ended by a bus error" TAVROSK_WHY
                                          : "tavrosk: ended by an abort" TAVROSK_WHY;
#undef TAVROSK_WHY
    (void)!write(STDERR_FILENO, text, std::strlen(text));
    std::signal(signal, SIG_DFL);
    raise(signal);
}
#endif

void setUpProcess()
{
    // open takes the lowest free number, so the closed ones are filled in order.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor)
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::set_terminate(endWithOneLine);
#ifdef TAVROSK_SAYS_WHAT_ENDED
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT}) std::signal(signal, sayWhatEnded);
#endif
}
