// The two capture writers beside the least a capture can cost, the floor: the same
// pixels read back with glReadPixels and as many bytes written with one fwrite over
// the previous file, in the same directory. A second baseline saves the floor's
// bytes whole or not at all, as the writers do (a file without a name, named when
// complete, over the previous one) so that a failed save loses nothing: the
// difference is the price of that safety.
#include "benches.h"

#include "files/file_system.h"
#include "files/replace_file.h"
#include "gl/capture.h"
#include "image/image_files.h"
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

namespace {

// How a writer reads the pixels (blue, green, red rows aligned to this many bytes),
// and how long its file is.
struct Layout {
    int alignment;
    std::size_t fileBytes;
};

void readPixels(const Layout& layout, int width, int height, std::vector<unsigned char>& buffer)
{
    packRowsTightly();
    glPixelStorei(GL_PACK_ALIGNMENT, layout.alignment);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, buffer.data());
}

bool writeBytes(std::FILE* file, const std::vector<unsigned char>& buffer, std::size_t bytes)
{
    const bool written = std::fwrite(buffer.data(), 1, bytes, file) == bytes;
    return std::fclose(file) == 0 && written;
}

void report(const char* what, const std::string& path)
{
    std::printf("%s %s failed: %s\n", what, path.c_str(), std::strerror(errno));
}

}  // namespace

void runCaptureBench()
{
    std::string dirName = (std::filesystem::temp_directory_path() / "tavrosk-bench.XXXXXX").string();
    if (!mkdtemp(&dirName[0])) {
        report("making the directory", dirName);
        return;
    }
    const std::filesystem::path dir = dirName;
    const int samples = 9, repeats = 3;
    std::printf("Capture time, median of %d samples of %d captures (ms), into %s\n", samples,
                repeats, dir.c_str());
    std::printf("%-11s %-6s %8s %8s %8s %14s %14s\n", "size", "format", "floor", "whole", "writer",
                "writer/floor", "writer/whole");
    const int sizes[][2] = {{1920, 1080}, {3840, 2160}};
    for (const auto& size : sizes) {
        const int width = size[0], height = size[1];
        resizeWindow(width, height);
        drawFrame();
        glFinish();
        const std::size_t pixelBytes = std::size_t(3) * width * height;
        const std::size_t bmpBytes = std::size_t(bmpRowBytes(width)) * height;
        const struct {
            const char* name;
            bool (*save)(const FileSystem&, const char*);
            Layout layout;
        } writers[] = {{"TGA", saveTGA, {1, 18 + pixelBytes}}, {"BMP", saveBMP, {4, 54 + bmpBytes}}};
        for (const auto& writer : writers) {
            const std::string floorPath = (dir / "floor").string();
            const std::string wholePath = (dir / "whole").string();
            const std::string capturePath = (dir / writer.name).string();
            std::vector<unsigned char> buffer(writer.layout.fileBytes);
            auto floorRun = [&] {
                readPixels(writer.layout, width, height, buffer);
                std::FILE* file = std::fopen(floorPath.c_str(), "wb");
                if (!file || !writeBytes(file, buffer, writer.layout.fileBytes))
                    report("floor write to", floorPath);
            };
            auto wholeRun = [&] {
                readPixels(writer.layout, width, height, buffer);
                if (!replaceFile(systemFiles, wholePath.c_str(), buffer.data(), writer.layout.fileBytes))
                    report("replacement of", wholePath);
            };
            auto captureRun = [&] {
                if (!writer.save(systemFiles, capturePath.c_str()))
                    report("capture", capturePath);
            };
            // Every run after the first replaces a file, as repeated captures do.
            floorRun();
            wholeRun();
            captureRun();
            // Alternated, so that a slow spell of the disk strikes all three alike.
            std::vector<double> floorTimes, wholeTimes, captureTimes;
            for (int s = 0; s < samples; ++s) {
                floorTimes.push_back(medianMilliseconds(1, repeats, floorRun));
                wholeTimes.push_back(medianMilliseconds(1, repeats, wholeRun));
                captureTimes.push_back(medianMilliseconds(1, repeats, captureRun));
            }
            const double floorTime = median(floorTimes);
            const double wholeTime = median(wholeTimes);
            const double captureTime = median(captureTimes);
            std::printf("%4dx%-6d %-6s %8.2f %8.2f %8.2f %14.2f %14.2f\n", width, height,
                        writer.name, floorTime, wholeTime, captureTime, captureTime / floorTime,
                        captureTime / wholeTime);
        }
    }
    std::filesystem::remove_all(dir);
    std::printf("\n");
}
