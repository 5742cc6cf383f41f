#include "image_files.h"
// placeholder until the writers land
bool saveTGA(const char*) { return false; }
bool saveBMP(const char*) { return false; }
int bmpRowBytes(int width) { return (3 * width + 3) & ~3; }
void putLE32(int, std::FILE*) {}
void putLE16(short, std::FILE*) {}
