// Screen captures: the window's pixels read back and saved as a TGA, BMP or PNG file.
#pragma once

struct FileSystem;

// Save the pixels of the current viewport, read from the back buffer, under
// fileName through files, with the result and the care for an older file of writeTGA and
// writeBMP. Each sets the pack state it reads with and leaves it so: tight rows
// for TGA and PNG (as packRowsTightly), rows aligned to 4 bytes for BMP.
bool saveTGA(const FileSystem& files, const char* fileName);
bool saveBMP(const FileSystem& files, const char* fileName);
bool savePNG(const FileSystem& files, const char* fileName);

// Pixels read back from here on are packed row after row with no gaps, whatever an
// earlier caller left in the pack state (push GL_CLIENT_PIXEL_STORE_BIT to keep it).
void packRowsTightly();
