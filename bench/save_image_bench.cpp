// --save-image at --scale 1, 2 and 4, the whole run of the real program (start-up, the
// window, the picture buffer, the frame, its read-back and the file), beside a frame of
// the picture's size drawn in the benchmark's own window.
#include "benches.h"

#include "app/handlers.h"
#include "core/model/run.h"
#include "core/model/state.h"

#include <GL/freeglut.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One run of the program to its end, in milliseconds, or a negative time when it
// failed.
double timedRun(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {TAVROSK_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, TAVROSK_PATH, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

}  // namespace

void runSaveImageBench()
{
    std::string dirName = (std::filesystem::temp_directory_path() / "tavrosk-bench.XXXXXX").string();
    if (!mkdtemp(&dirName[0])) {
        std::printf("making the directory %s failed\n", dirName.c_str());
        return;
    }
    const std::filesystem::path dir = dirName;
    const int runs = 5;
    std::printf("--save-image of the start-up scene from a 500 x 500 window, median of %d runs of the program (ms),\n"
                "beside a frame of the picture's size (median of 9 samples of 3 frames)\n",
                runs);
    std::printf("%-6s %-11s %8s %8s %8s %10s %10s\n", "scale", "picture", "frame", "TGA", "PNG", "TGA/frame",
                "PNG/frame");
    // The state that the program starts from, as the earlier sections may have left
    // another.
    viewer = startupState;
    resetRun();
    // The window's own frame, swapped, as the viewer draws it.
    const auto frameOnce = [] {
        display();
        glFinish();
    };
    for (const int scale : {1, 2, 4}) {
        const int side = 500 * scale;
        resizeWindow(side, side);
        // The first frames at a new size allocate its buffers.
        medianMilliseconds(1, 3, frameOnce);
        const double frame = medianMilliseconds(9, 3, frameOnce);
        std::vector<double> tga, png;
        bool failed = false;
        for (int r = 0; r < runs; ++r) {
            for (auto [times, name] : {std::pair{&tga, "picture.tga"}, std::pair{&png, "picture.png"}}) {
                const double time = timedRun({"-geometry", "500x500+0+0", "--scale", std::to_string(scale),
                                              "--save-image", (dir / name).string()});
                failed = failed || time < 0;
                times->push_back(time);
            }
        }
        if (failed) {
            std::printf("%-6d --save-image failed\n", scale);
            continue;
        }
        const double tgaTime = median(tga), pngTime = median(png);
        std::printf("%-6d %4dx%-6d %8.1f %8.1f %8.1f %10.1f %10.1f\n", scale, side, side, frame, tgaTime, pngTime,
                    tgaTime / frame, pngTime / frame);
    }
    std::filesystem::remove_all(dir);
    std::printf("\n");
}
