#include "deadline.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Deadline {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    Clock::time_point end;
    Failure failure;
};

// Never freed: the thread may still wait on it as the process ends.
Deadline* deadline = nullptr;

}  // namespace

void startDeadline(int seconds, const Failure& failure)
{
    deadline = new Deadline;
    deadline->end = Clock::now() + std::chrono::seconds(seconds);
    deadline->failure = failure;
    // Detached: it ends with the process, wherever the process ends.
    std::thread([d = deadline] {
        std::unique_lock<std::mutex> lock(d->mutex);
        // Woken early when the bound moves or the wait ends; a bound that moved is
        // waited for anew.
        while (!d->done && Clock::now() < d->end) d->changed.wait_until(lock, d->end);
        if (d->done) return;
        printFailure(d->failure);
        // The main thread is held in the toolkit: nothing it owns may be cleaned up.
        std::_Exit(1);
    }).detach();
}

void moveDeadline(int seconds, const Failure& failure)
{
    if (!deadline) return;
    const std::lock_guard<std::mutex> lock(deadline->mutex);
    deadline->end = Clock::now() + std::chrono::seconds(seconds);
    deadline->failure = failure;
    deadline->changed.notify_one();
}

void endDeadline()
{
    if (!deadline) return;
    const std::lock_guard<std::mutex> lock(deadline->mutex);
    deadline->done = true;
    deadline->changed.notify_one();
}
