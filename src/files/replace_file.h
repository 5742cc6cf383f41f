// Saving a file whole or not at all.
//
//   ReplacementFile file;
//   if (!beginReplacement(file, files, name)) ...;   // false: errno says why; nothing was made
//   writeReplacement(file, bytes, size);      // as often as needed; false once a write failed
//   if (!finishReplacement(file)) ...;        // false: errno is the first failure
//
// or, for contents already in memory, replaceFile(files, name, bytes, size). Either way the
// answer is true only when the whole file is in place under its name. On false
// nothing is left behind and an older file of that name is untouched.
//
// The contents go to a file without a name in the name's directory (O_TMPFILE),
// which gets its name only once it is complete, so that even a kill at any moment
// leaves no partial file; where the file system has no such files, or /proc, through
// which such a file is named, is not mounted, to a new file beside the name that is
// renamed over it at the end. A new file's mode is 0666
// less the umask, set as it is created; replacing a regular file keeps its
// permission bits (a failure to set them does not fail the save); a file that the
// process may not write is not replaced (EACCES); a symbolic link at the name is
// replaced, never followed. Every call goes through the FileSystem given.
//
// A numbered file (beginNumberedFile) is a new file of a series, prefix, a number and
// suffix (VarnoltPNG-001.png, VarnoltPNG-002.png, ...), that never replaces anything:
// once complete it takes the first name of the series that nothing holds, by a link
// that fails where the name exists, so that two savers at once never take the same
// name and neither overwrites a file that another made meanwhile.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

struct FileSystem;

struct ReplacementFile {
    const FileSystem* files;
    std::string fileName;
    // The new file's name beside fileName; empty while the new file has no name.
    std::string tempName;
    // Buffered output of the new contents. A writer that puts bytes on it by other
    // means than writeReplacement records the first failure in error itself.
    std::FILE* stream;
    // A second descriptor of a file without a name, which keeps it open, and so
    // able to take a name, after the stream is closed; -1 otherwise.
    int unnamed;
    // The first failure as an errno value; 0 while all has gone well.
    int error;
    // For a numbered file: the series' words before and after the number; fileName
    // is the name it took once finished.
    bool numbered;
    std::string prefix, suffix;
};

// The numbers of a series: from 1, written with at least 3 digits, up to this.
constexpr int numberedFileLimit = 9999;

bool beginReplacement(ReplacementFile& file, const FileSystem& files, const char* fileName);
// A new file of the series prefix, number, suffix, its mode 0666 less the umask; its
// name is taken by finishReplacement, EEXIST where every number is taken.
bool beginNumberedFile(ReplacementFile& file, const FileSystem& files, const char* prefix, const char* suffix);
bool writeReplacement(ReplacementFile& file, const void* bytes, std::size_t size);
bool finishReplacement(ReplacementFile& file);

bool replaceFile(const FileSystem& files, const char* fileName, const void* bytes, std::size_t size);
