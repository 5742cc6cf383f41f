#include "core/explain/workers.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Workers {
    std::mutex lock;
    std::condition_variable wake, finished;
    std::vector<std::thread> threads;
    const std::function<void(int)>* work = nullptr;
    long round = 0;   // counts the jobs handed out, so that a thread takes each once
    int running = 0;  // the threads still at the current job
    bool stopping = false;

    explicit Workers(int shares)
    {
        for (int share = 1; share < shares; ++share) threads.emplace_back([this, share] { serve(share); });
    }

    ~Workers()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }

    void serve(int share)
    {
        long done = 0;
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [&] { return stopping || round != done; });
            if (stopping) return;
            done = round;
            const std::function<void(int)>& job = *work;
            hold.unlock();
            job(share);
            hold.lock();
            if (--running == 0) finished.notify_one();
        }
    }

    void run(const std::function<void(int)>& job)
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            work = &job;
            running = static_cast<int>(threads.size());
            ++round;
        }
        wake.notify_all();
        job(0);
        std::unique_lock<std::mutex> hold(lock);
        finished.wait(hold, [&] { return running == 0; });
        work = nullptr;
    }
};

Workers& workers()
{
    static Workers kept(workerShares());
    return kept;
}

}  // namespace

int workerShares() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8); }

void shareOut(const std::function<void(int share)>& work) { workers().run(work); }
