#include "deadline.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

struct Deadline {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    Failure failure;
};

// Never freed: the thread may still wait on it as the process ends.
Deadline* deadline = nullptr;

}  // namespace

void startDeadline(int seconds, const Failure& failure)
{
    deadline = new Deadline;
    deadline->failure = failure;
    // Detached: it ends with the process, wherever the process ends.
    std::thread([d = deadline, seconds] {
        std::unique_lock<std::mutex> lock(d->mutex);
        if (d->ended.wait_for(lock, std::chrono::seconds(seconds), [d] { return d->done; })) return;
        printFailure(d->failure);
        // The main thread is held in the toolkit: nothing it owns may be cleaned up.
        std::_Exit(1);
    }).detach();
}

void endDeadline()
{
    if (!deadline) return;
    const std::lock_guard<std::mutex> lock(deadline->mutex);
    deadline->done = true;
    deadline->ended.notify_one();
}
