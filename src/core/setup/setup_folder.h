// A folder of setups, to step through in a lesson: the files of one folder whose
// first line is a setup's, in the order of their names, byte by byte (so that
// 01-ambient.txt comes before 02-diffuse.txt, and 10- after 09-).
#pragma once

#include "files/file_system.h"

#include <string>
#include <vector>

// The most setups a folder lists; the menu holds one entry each.
constexpr int setupFolderLimit = 100;

// The folder that a setup named on the command line lies in ("lessons" for
// lessons/02-spot.txt), or the working directory, ".", for none or a name alone.
std::string folderOf(const char* setupFile);

// The path of a file of the folder: the name alone in the working directory.
std::string pathInFolder(const std::string& folder, const std::string& name);

// The names of the folder's regular files (or links to them) that begin as a setup
// does, read through files, in name order, at most setupFolderLimit of them; none
// where the folder cannot be read. A file that cannot be opened or read is left out.
std::vector<std::string> setupsInFolder(const FileSystem& files, const std::string& folder);

// The place in a list of count setups that a step goes to from the one at place
// (-1 for none yet): the next (sign 1) or the previous (-1); from none, the first or
// the last. -1 where there is none that way: a lesson stops at its last setup and
// at its first rather than starting over.
int steppedSetup(int place, int count, int sign);
