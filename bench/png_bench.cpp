// The PNG capture beside the TGA capture of the same frame: its time and its file's
// size, each as a ratio of the TGA's. The goals: within 3 times the time, under a
// third of the size.
#include "benches.h"

#include "files/file_system.h"
#include "image/image_files.h"
#include "gl/capture.h"
#include "image/png_file.h"
#include "gl/frame.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

void runPngBench()
{
    std::string dirName = (std::filesystem::temp_directory_path() / "tavrosk-bench.XXXXXX").string();
    if (!mkdtemp(&dirName[0])) {
        std::printf("making the directory %s failed: %s\n", dirName.c_str(), std::strerror(errno));
        return;
    }
    const std::filesystem::path dir = dirName;
    const int width = 1920, height = 1080, samples = 9, repeats = 3;
    resizeWindow(width, height);
    drawFrame();
    glFinish();
    const struct {
        const char* name;
        bool (*save)(const FileSystem&, const char*);
    } writers[] = {{"TGA", saveTGA}, {"PNG", savePNG}};
    std::vector<double> times[2];
    const std::string paths[2] = {(dir / "capture.tga").string(), (dir / "capture.png").string()};
    auto capture = [&](int w) {
        if (!writers[w].save(systemFiles, paths[w].c_str()))
            std::printf("capture %s failed: %s\n", paths[w].c_str(), std::strerror(errno));
    };
    // Each run after the first replaces a file, as repeated captures do; the two
    // writers take turns, so that a slow spell of the disk strikes both alike.
    for (int w = 0; w < 2; ++w) capture(w);
    for (int s = 0; s < samples; ++s)
        for (int w = 0; w < 2; ++w)
            times[w].push_back(medianMilliseconds(1, repeats, [&] { capture(w); }));
    std::printf("PNG beside TGA at %dx%d, the viewer's frame (median of %d samples of %d captures)\n",
                width, height, samples, repeats);
    std::printf("%-6s %8s %12s\n", "format", "ms", "bytes");
    double time[2];
    std::uintmax_t bytes[2];
    for (int w = 0; w < 2; ++w) {
        time[w] = median(times[w]);
        bytes[w] = std::filesystem::file_size(paths[w]);
        std::printf("%-6s %8.2f %12ju\n", writers[w].name, time[w], bytes[w]);
    }
    std::printf("PNG/TGA: time %.2f (goal under 3), size %.4f (goal under 0.33)\n\n", time[1] / time[0],
                double(bytes[1]) / double(bytes[0]));
    std::filesystem::remove_all(dir);
}
