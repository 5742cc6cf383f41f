// Preloaded into the program under the storm, so that a test can read how many bytes
// malloc has handed out and not had back: resident memory shows a leak only once it
// has used up the room that freed blocks leave in the heap. A thread of its own waits
// on the FIFO that TAVROSK_HEAP_PROBE names; for each byte written there it replaces
// the file beside it, FIFO.answer, by one line: how many it has answered, and the
// bytes in use in malloc's arenas (blocks mapped on their own not counted).
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void answer(const std::string& fifo)
{
    const std::string answerPath = fifo + ".answer", partPath = answerPath + ".part";
    long answered = 0;
    for (;;) {
        // Blocks until a writer opens it, and reads end of file once the writer closes.
        const int fd = open(fifo.c_str(), O_RDONLY);
        if (fd < 0) return;
        char byte;
        while (read(fd, &byte, 1) == 1) {
            const struct mallinfo2 m = mallinfo2();
            if (std::FILE* f = std::fopen(partPath.c_str(), "w")) {
                std::fprintf(f, "%ld %zu\n", ++answered, m.uordblks);
                std::fclose(f);
                std::rename(partPath.c_str(), answerPath.c_str());
            }
        }
        close(fd);
    }
}

const bool started = [] {
    const char* fifo = std::getenv("TAVROSK_HEAP_PROBE");
    if (fifo != nullptr) std::thread(answer, std::string(fifo)).detach();
    return fifo != nullptr;
}();

}  // namespace
