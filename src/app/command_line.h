// The viewer's own command-line options (--help or -h, --version, --save-image FILE,
// --scale N) and the setup file to start from, read before the toolkit opens the display so
// that they answer without one. Every other option must be one of the toolkit's,
// which glutInit takes off the command line later; after "--" every argument is a
// file name.
#pragma once

#include "files/failure.h"

#include <string>

enum class CommandLineAction { run, help, version, refuse };

// Why a command line is refused.
enum class Refusal {
    none, unknownOption, missingValue, secondFile, emptyFile, badGeometry, badImageName,
    // --save-image followed by an empty word, or by "--".
    emptyImageName, imageNameIsEnd,
    // --scale's value outside 1 to 8, or --scale without --save-image.
    badScale, scaleWithoutImage,
    // --save-image's name is an extension alone (".png"); an option given twice.
    imageNameOnlyExtension, repeatedOption
};

// The picture files that --save-image writes, named by the file's extension.
enum class ImageFormat { none, tga, bmp, png };

// The format that a file name's extension names (.tga, .bmp or .png, in any case),
// or none.
ImageFormat imageFormatOf(const char* fileName);

struct CommandLine {
    CommandLineAction action;
    Refusal refusal;
    const char* option;     // for refuse: the argument at fault
    const char* setupFile;  // for run: the setup to start from, or null
    // For run: the picture to save of the first frame, after which the program ends,
    // or null; and its format.
    const char* saveImage;
    ImageFormat saveFormat;
    int geometry;           // for run: the index of -geometry's value, or 0
    // For run: how many of argv's entries glutInit may see, argv[0] and the arguments
    // before a "--", so that a file name after it that reads as one of the toolkit's
    // options never reaches the toolkit.
    int toolkitArgc;
    // For run: --scale's value, the picture's pixels to one of the window's, 1 without it.
    int scale;
    // For run: the index of the last -iconic, or 0.
    int iconic;
};

// The most that --scale takes.
constexpr int largestScale = 8;

CommandLine parseCommandLine(int argc, char* const* argv);

// The -geometry value ([=][W{x|X}H][{+|-}X{+|-}Y], as X parses it) with the default
// size filled in where it gives none, or a zero one: the toolkit would otherwise make
// its window 0 by 0, which the X server refuses. False for anything else.
bool completeGeometry(const char* geometry, int defaultWidth, int defaultHeight, std::string& completed);

// "tavrosk 1.1.0", the project's version.
const char* versionText();
// The --help text: what the program is, its options and the toolkit's, from the one
// table of options that the parsing reads, and where the keys are listed.
std::string usageText();
// What is wrong with a refused command line, naming the argument at fault and, where
// it helps, pointing at --help.
Failure refusalOf(const CommandLine& commandLine);

// Answers a command line that asks for something other than running: prints the
// help or the version on standard output, or the refusal as a failure, and
// returns the exit status (0, 0 and 2).
int answerCommandLine(const CommandLine& commandLine);
