// A setup: the whole viewer state, kept in a text file that a person can
// read and edit. F5 writes it, F6 reads it back, and a file named on the command line
// is the state the program starts from.
//
//     tavrosk setup 6
//     material ambient: 0.3, 0, 0, 1
//     ...
//     window size: 500, 500
//
// The first line names the format and its version; then one "name: values" line for
// each part of the state, in any order, with blank lines and # comments between. A
// name that is missing keeps its start-up value. Version 1 had no light model and no
// light type, version 2 no view, mesh or floor, version 3 no readout, spot aim or
// pinned point, version 4 no floor material, spot's edge, text for a projector or
// full account, version 5 no brass copy's switch or caption: an older file still
// reads, with what it could not hold at the start-up values (but the floors in their
// copy's material and no spot's edge, as it was drawn then); a later version than 6
// is refused as written by a newer Tavrosk.
// A colour's line may leave out its alpha, which is then 1; F5 writes all four. The
// pinned point is "none" or a surface and a point on it, whose normal the reader
// takes from the surface's shape. The caption is the whole text after its colon, up to
// captionLength characters, with no # in it.
#pragma once

#include "core/model/parameters.h"
#include "core/model/state.h"
#include "files/failure.h"
#include "files/file_system.h"

#include <cstddef>
#include <optional>
#include <string>

// The setup file of the working directory.
extern const char* const setupFileName;  // "VarnoltSetup.txt"

// The first line of every setup.
extern const char* const setupHeader;  // "tavrosk setup 6"

// What a file larger than this, or holding a longer line, is refused for.
constexpr std::size_t setupFileLimit = 64 * 1024;
constexpr std::size_t setupLineLimit = 4 * 1024;

// The setup as the file holds it. Every value is printed with shortestText.
std::string formatSetup(const ViewerState& setup);

// Whether bytes begin as a setup does, with its first line: "tavrosk setup" and a
// version, any version (a newer one is a setup that this viewer refuses).
bool beginsASetup(const char* data, std::size_t size);

// Reads one "name: values" line, as a setup holds it after the first line but
// without a comment, onto state: true with the values it names set (a colour's alpha
// left out is 1); false with state untouched and the reason in one line, such as
// "material shininess 2000 is outside 1 to 1000" or "material diffuse takes 4 values
// (red, green, blue, alpha; alpha may be left out), not 2".
bool readSetupLine(const std::string& line, ViewerState& state, std::string& reason);

// The row that such a line names, or null where it names none.
const Parameter* setupLineRow(const std::string& line);

// Reads a setup from the bytes of a file called fileName: the values it names over
// those of base. True with the result in setup; false with setup untouched and the
// fault in message, one line: "fileName:line: reason" (or "fileName: reason" for a
// fault of the whole file).
bool parseSetup(const char* data, std::size_t size, const char* fileName,
                const ViewerState& base, ViewerState& setup, std::string& message);

// The same for a file read through files: nothing with the result in setup, or the
// failure with setup untouched, parseSetup's message or, for a file that cannot be
// read, "could not read fileName: reason".
std::optional<Failure> readSetupFile(const FileSystem& files, const char* fileName, const ViewerState& base,
                                     ViewerState& setup);

// Saves the setup under fileName through files, whole or not at all: true once it is
// complete under that name; false with errno set, nothing left behind and an older
// file untouched.
bool writeSetupFile(const FileSystem& files, const char* fileName, const ViewerState& setup);
